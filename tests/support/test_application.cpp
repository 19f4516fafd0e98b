/*
 * Sets up the Qt application of a test program, first steering its platform, logging and XDG
 * folders through environment variables that lead into a temporary folder.
 */
#include "support/test_application.h"

#include <QTemporaryDir>

#include "windows/application.h"

namespace pravu {
namespace {

// Must come before the application, which reads it.
struct Environment {
  Environment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "default.warning=false");
    for (const char* folder :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
      qputenv(folder, home.path().toUtf8());
    }
  }

  QTemporaryDir home;
};

}  // namespace

struct TestApplication::State {
  // Members are built in this order and destroyed in reverse, so the folder outlives the
  // application.
  Environment environment;
  Application application;
};

TestApplication::TestApplication() : state_(std::make_unique<State>()) {}

TestApplication::~TestApplication() = default;

}  // namespace pravu
