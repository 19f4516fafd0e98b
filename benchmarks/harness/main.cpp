/*
 * Runs the benchmarks as GoogleTest cases, sending progress and failures to standard error, then
 * prints the table of figures on standard output.
 */
#include <gtest/gtest.h>

#include <iostream>

#include "harness/figures.h"
#include "support/test_application.h"

namespace {

// Leaves standard output to the table.
class Progress : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo& test) override {
    std::cerr << test.test_suite_name() << '.' << test.name() << '\n';
  }
  void OnTestPartResult(const testing::TestPartResult& result) override {
    if (result.failed()) std::cerr << result;
  }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // GoogleTest has already removed its own flags, so a remaining argument such as Network becomes
  // the filter *Network*.
  if (argc > 1) GTEST_FLAG_SET(filter, "*" + std::string(argv[1]) + "*");
  testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
  // Release passes the printer's ownership to the caller.
  delete listeners.Release(listeners.default_result_printer());
  listeners.Append(new Progress);

  const pravu::TestApplication application;
  const bool ran = RUN_ALL_TESTS() == 0;
  // PrintFigures stands first because && would skip the table after a failed test.
  return pravu::PrintFigures(std::cout) && ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
