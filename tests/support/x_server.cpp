/*
 * Starts Xvfb as a child process, learns its display from what it prints, and types on it by
 * running xdotool once for each request.
 */
#include "support/x_server.h"

#include <QDeadlineTimer>
#include <stdexcept>

namespace pravu {

XServer::XServer() {
  server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset"});
  while (!server_.canReadLine()) {
    if (!server_.waitForReadyRead()) throw std::runtime_error("Xvfb did not start");
  }
  // With -displayfd 1 the server prints the number it chose on its standard output, so a line "7"
  // becomes ":7".
  display_ = ":" + server_.readLine().trimmed();
}

XServer::~XServer() {
  server_.terminate();
  server_.waitForFinished();
}

void XServer::AwaitFocus(const QString& title) const {
  // Each turn runs xdotool afresh. After 30 seconds the exception names the window that has the
  // focus instead.
  for (const QDeadlineTimer deadline(30'000); !FocusedTitle().startsWith(title);) {
    if (deadline.hasExpired()) {
      throw std::runtime_error(("no window " + title + ", but " + FocusedTitle()).toStdString());
    }
  }
}

void XServer::Type(const QString& title, const QString& keys) const {
  AwaitFocus(title);
  Run(QStringList{"key", "--delay", "0"} + keys.split(' '));
}

void XServer::Write(const QString& text) const { Run({"type", "--delay", "0", text}); }

QString XServer::FocusedTitle() const { return Run({"getwindowfocus", "getwindowname"}); }

QString XServer::Run(const QStringList& arguments) const {
  QProcess tool;
  tool.start("env", QStringList{"DISPLAY=" + display_, "xdotool"} + arguments);
  tool.waitForFinished();
  return tool.readAll();
}

}  // namespace pravu
