#include "support/test_application.h"

#include <QCoreApplication>

namespace pravu {

struct TestApplication::State {
  State(int& argc, char** argv) : application(argc, argv) {}
  QCoreApplication application;
};

TestApplication::TestApplication(int& argc, char** argv) : state_(std::make_unique<State>(argc, argv)) {}

TestApplication::~TestApplication() = default;

}  // namespace pravu
