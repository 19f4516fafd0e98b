/*
 * Runs the registered tests while one TestApplication lives around them.
 */
#include <gmock/gmock.h>

#include "support/test_application.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const pravu::TestApplication application;
  return RUN_ALL_TESTS();
}
