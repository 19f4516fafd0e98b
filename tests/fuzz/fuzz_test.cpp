/*
 * Feeds altered copies of each target's seed texts to its check and stops at the first input that
 * makes the check throw.
 */
#include <gtest/gtest.h>

#include <random>

#include "targets.h"

namespace pravu::fuzz {
namespace {

constexpr int kInputsOfEachTarget = 3000;

// The same series on every machine: the standard fixes the engine's numbers, but not those of its distributions.
class Mutator {
 public:
  explicit Mutator(const std::vector<std::string>& seeds) : seeds_(seeds) {}

  std::string Next() {
    std::string input = AnySeed();
    for (std::size_t changes = Below(5); changes > 0; --changes) {
      // May equal the length, so a piece can also be appended. `at` and `piece` are drawn in
      // separate statements, which fixes the order of the random numbers.
      const std::size_t at = Below(input.size() + 1);
      const std::string piece = AnyPiece();
      input.replace(at, Below(2) == 0 ? piece.size() : Below(4), piece);
    }
    return input;
  }

 private:
  // `limit` must not be zero, so a target needs at least one seed and none of its seeds may be
  // empty.
  std::size_t Below(std::size_t limit) { return random_() % limit; }
  const std::string& AnySeed() { return seeds_[Below(seeds_.size())]; }

  std::string AnyPiece() {
    if (Below(3) == 0) return {static_cast<char>(Below(256))};
    const std::string& donor = AnySeed();
    const std::size_t from = Below(donor.size());
    return donor.substr(from, Below(12));
  }

  const std::vector<std::string>& seeds_;
  std::mt19937 random_{2024};
};

TEST(Fuzzing, NoMutationMakesAReaderBreakAPromise) {
  for (const Target& target : Targets()) {
    // A new mutator restarts the series, so a target's inputs do not depend on the targets before
    // it.
    Mutator mutator(target.seeds);
    for (int count = 0; count < kInputsOfEachTarget; ++count) {
      const std::string input = mutator.Next();
      ASSERT_NO_THROW(target.check(input)) << target.name << ": " << testing::PrintToString(input);
    }
  }
}

}  // namespace
}  // namespace pravu::fuzz
