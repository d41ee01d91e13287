// The English texts looked up by the game's own: exact texts, texts with other numbers, texts
// made of pieces, and what the table file may hold.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Assets/Script/Settings/TextTable.h"

namespace {

using Script::Settings::TextTable;

// Parse gets a vector of its own for the problems it reports, and the caller's is overwritten only
// if one was passed.
TextTable Table(const std::string& contents, std::vector<std::string>* problems = nullptr) {
  std::vector<std::string> seen;
  TextTable t = TextTable::Parse(contents, "en.txt", seen);
  if (problems) *problems = seen;
  return t;
}

TEST(TextTable, ShowsTheTranslationOfTextsExactlyByTheirNumbersAndByTheirPieces) {
  // A doubled backslash before n puts two characters, a backslash and an n, into the table; the
  // cases below hold real newlines, so the match shows the escape being read as a line break.
  TextTable t = Table(
      "# comment\n"
      "设置\tMenu\n"
      "5 秒后获得奖励\tReward in 5 s\n"
      "每次移动获得攻击力10%的金币\tEach move gives money worth 10% of your attack\n"
      "从1走到2\tfrom {0} to {1}\n"
      "先2后1\tfirst {1}, then {0}\n"
      "磁盘已满\tthe disk is full\n"
      "进度无法保存：{0}。\tProgress cannot be saved: {0}.\n"
      "{0}\\n（点击关闭）\t{0}\\n(tap to close)\n"
      "冒险结束时\\n看视频\tWhen a run ends\\nWatch\n");
  // Numbers fill the places in the order they stand in the game's text: in 先7后8, 7 is {0} and 8 is
  // {1}, giving "first 8, then 7". A piece caught by {0} is looked up in turn, and stays as it is
  // if it has no entry.
  struct Case {
    std::string text, shown;
  } cases[] = {
      {"设置", "Menu"},
      {"12 秒后获得奖励", "Reward in 12 s"},
      {"每次移动获得攻击力22.5%的金币", "Each move gives money worth 22.5% of your attack"},
      {"从3走到4", "from 3 to 4"},
      {"先7后8", "first 8, then 7"},
      {"进度无法保存：磁盘已满。", "Progress cannot be saved: the disk is full."},
      {"进度无法保存：写入出错（disk I/O error）。", "Progress cannot be saved: 写入出错（disk I/O error）."},
      {"进度无法保存：磁盘已满。\n（点击关闭）", "Progress cannot be saved: the disk is full.\n(tap to close)"},
      {"冒险结束时\n看视频", "When a run ends\nWatch"},
      {"没有的文字", "没有的文字"},  // no entry: shown as it is
      {"Ring Fight", "Ring Fight"},  // not in the game's language
      {"×", "×"},
      {"设置设置", "设置设置"},  // an exact entry stands for itself only
  };
  for (const Case& c : cases) EXPECT_EQ(t.Show(c.text), c.shown) << c.text;
  // Show gives back an unknown text unchanged, so only Find tells that there is no entry.
  EXPECT_FALSE(t.Find("没有的文字"));
  EXPECT_TRUE(TextTable::NeedsTranslation("本局世界币"));
  EXPECT_TRUE(TextTable::NeedsTranslation("Loading，"));  // full-width punctuation
  // × lies outside ASCII too, so being non-ASCII is not enough to need translation.
  EXPECT_FALSE(TextTable::NeedsTranslation("1.2K ×"));
}

TEST(TextTable, ALineItCannotReadIsNamedAndSkipped) {
  std::vector<std::string> problems;
  TextTable t = Table("设置\tMenu\n没有译文\n\t只有译文\n设置\tSettings\r\n关闭\tClose\r\n", &problems);
  // Fatal on a mismatch, since the lines below index three problems.
  ASSERT_EQ(problems.size(), 3u);
  // rfind from position 0 tests the prefix only, leaving the wording after the line number free.
  EXPECT_EQ(problems[0].rfind("en.txt:2: ", 0), 0u) << problems[0];
  EXPECT_EQ(problems[1].rfind("en.txt:3: ", 0), 0u) << problems[1];
  EXPECT_EQ(problems[2].rfind("en.txt:4: ", 0), 0u) << problems[2];
  EXPECT_EQ(t.Show("设置"), "Menu") << "the first entry of a text holds";
  EXPECT_EQ(t.Show("关闭"), "Close") << "a Windows line end is no part of the text";
  EXPECT_EQ(t.Size(), 2u);
}

// A second line for the same text is skipped with a warning at every start: the shipped table
// has none, and every line of it reads.
TEST(TextTable, TheShippedTableReadsWithoutAProblem) {
  std::ifstream in(std::string(RINGFIGHT_ASSET_DIR) + "/Text/en.txt", std::ios::binary);
  ASSERT_TRUE(in);
  const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> problems;
  Table(contents, &problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

TEST(TextTable, AFileThatCannotBeReadGivesAnEmptyTable) {
  auto t = TextTable::Load("/nonexistent/en.txt");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Size(), 0u);
  EXPECT_EQ(t->Show("设置"), "设置");
}

}  // namespace
