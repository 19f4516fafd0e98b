#include "windows/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <cstdlib>
#include <iostream>

#include "windows/qt/desk.h"
#include "windows/qt/house_style.h"
#include "windows/qt/look.h"

namespace pravu {
namespace {

// Stands in for the warnings and the abort with which Qt answers a display that it cannot open.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& /*context*/, const QString& /*text*/) {
  if (type != QtFatalMsg) return;
  std::cerr << "pravu: No hay una pantalla en la que abrir las ventanas. Revise la variable DISPLAY.\n";
  std::_Exit(EXIT_FAILURE);
}

}  // namespace

struct Application::State {
  // The command line is the program's alone.
  std::string name = "pravu";
  std::array<char*, 2> argv{name.data(), nullptr};
  int argc = 1;

  QApplication application{argc, argv.data()};
  QTranslator spanish;
  qt::Desktop desktop;
};

Application::Application() {
  const QtMessageHandler usual = qInstallMessageHandler(EndWithoutDisplay);
  state_ = std::make_unique<State>();
  qInstallMessageHandler(usual);

  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
  if (state_->spanish.load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&state_->spanish);
  }
  QApplication::setStyle(new qt::HouseStyle);
  qt::ChooseIconTheme();
  qt::DarkenDisabledText();
}

Application::~Application() = default;

}  // namespace pravu
