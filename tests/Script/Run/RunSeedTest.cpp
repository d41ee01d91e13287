// A run's seed as text: what it reads, what it refuses and why, and the daily seed.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Script/Run/RunSeed.h"
#include "Engine/Random.h"

namespace {

using Script::Run::RunSeed;

TEST(RunSeed, TextGoesThereAndBack) {
  // The values sit on the edges of the notation: a letter carries five bits, so 31 is the last
  // value that needs one letter, 32 the first that needs two, and 2^40 - 1 the last that fits in
  // eight.
  for (uint64_t v : {uint64_t{0}, uint64_t{1}, uint64_t{31}, uint64_t{32}, (uint64_t{1} << 40) - 1,
                     uint64_t{0xDEADBEEFCAFEF00D}, ~uint64_t{0}}) {
    const std::string text = RunSeed{v}.Text();
    SCOPED_TRACE(text);
    // Small values are padded: even 0 gives eight letters.
    EXPECT_GE(text.size(), 8u);
    EXPECT_LE(text.size(), 13u);
    std::string error;
    auto back = RunSeed::Parse(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->value, v);
  }
  EXPECT_EQ(RunSeed{(uint64_t{1} << 40) - 1}.Text(), "ZZZZZZZZ");
  // Twelve letters hold 60 of the 64 bits, leaving four for the first, which therefore stops at F
  // (15).
  EXPECT_EQ(RunSeed{~uint64_t{0}}.Text(), "FZZZZZZZZZZZZ");
}

TEST(RunSeed, ReadingForgivesWhatAPlayerTypes) {
  struct Case {
    const char* typed;
    const char* same;
  };
  const Case cases[] = {{"abcd-efgh", "ABCDEFGH"},
                        {" 0123 4567 ", "01234567"},
                        {"OIL0", "0110"},
                        {"0000000000001", "1"},
                        {"\tKM\n", "KM"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string error;
    auto a = RunSeed::Parse(c.typed, error);
    auto b = RunSeed::Parse(c.same, error);
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->value, b->value);
  }
}

TEST(RunSeed, BadTextIsRefusedWithAReason) {
  struct Case {
    const char* typed;
    const char* reason;
  };
  // Thirteen letters can still be too many: a leading G is 16, which needs a 65th bit. Text with
  // nothing left after blanks and dashes counts as empty.
  const Case cases[] = {{"", "the seed is empty"},
                        {" - ", "the seed is empty"},
                        {"ABCU1234", "\"U\" is not a letter of a seed"},
                        {"AB*D", "\"*\" is not a letter of a seed"},
                        {"\xE7\xA7\x8D", "the seed holds a character that is not a letter of a seed"},
                        {"GZZZZZZZZZZZZ", "the seed is too long (at most 13 letters)"},
                        {"10000000000000", "the seed is too long (at most 13 letters)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string error;
    EXPECT_FALSE(RunSeed::Parse(c.typed, error));
    EXPECT_EQ(error, c.reason);
  }
}

TEST(RunSeed, ADrawnSeedIsEightLettersAndSeedsTheSameDice) {
  Engine::Random dice(5);
  const RunSeed seed = Script::Run::DrawnSeed(dice);
  // Exactly eight letters means the drawn value is below 2^40.
  EXPECT_EQ(seed.Text().size(), 8u);
  Engine::Random a(seed.value), b(seed.value);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(a.Range(1, 6), b.Range(1, 6));
}

TEST(RunSeed, TheDailySeedIsTheDaysOwn) {
  using Script::Run::DailySeed;
  // The result depends on the argument alone, and neighbouring arguments give different seeds.
  EXPECT_EQ(DailySeed(20823), DailySeed(20823));
  EXPECT_NE(DailySeed(20823), DailySeed(20824));
  EXPECT_NE(DailySeed(20823), DailySeed(20822));
  EXPECT_EQ(DailySeed(20823).Text().size(), 8u);
}

}  // namespace
