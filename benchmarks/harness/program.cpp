/*
 * Prepares a program from the benchmark's own folder to run on an X server with the paint probe
 * preloaded, and offers its start as a trial that ends at the probe's line.
 */
#include "harness/program.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace pravu {

Program::Program(const XServer& x, const QString& name, const QStringList& arguments) {
  const QString folder = QCoreApplication::applicationDirPath() + "/";
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("LD_PRELOAD", folder + "libpaint_probe.so");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("DISPLAY", x.Display());
  process_.setProcessEnvironment(environment);
  process_.setProgram(folder + name);
  process_.setArguments(arguments);
}

Trial Program::Starting(std::string name) {
  // Both functions hold this, so the Program must outlive the trial.
  return {std::move(name),
          [this] {
            process_.start();
            ASSERT_TRUE(process_.waitForReadyRead());
            ASSERT_EQ(process_.readAll().toStdString(), "painted\n");
          },
          [this] { process_.close(); }};
}

// Ask while the process runs: processId is 0 otherwise.
double Program::Megabytes() const { return PeakMemory(std::to_string(process_.processId())); }

}  // namespace pravu
