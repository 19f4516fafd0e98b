#include "windows/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "windows/qt/desk.h"
#include "windows/qt/look.h"

namespace pravu {

struct Application::State {
  State(int& argc, char** argv) : application(argc, argv) {}

  QApplication application;
  QTranslator spanish;
  qt::Desktop desktop;
};

Application::Application(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
  if (state_->spanish.load("qtbase_es", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&state_->spanish);
  }
  qt::ChooseIconTheme();
}

Application::~Application() = default;

}  // namespace pravu
