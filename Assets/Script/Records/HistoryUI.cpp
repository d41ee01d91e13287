/*
 * Shows the kept runs page by page with lifetime figures, and starts replays or exports of them.
 * Refresh redraws everything from RunRecords, so the page number is the only thing the paging
 * methods change. A row is turned into a run number by NumberOf, and WatchRun then checks the
 * recording, sets up a sandboxed save and loads the fight scene. When this screen is created
 * again, OnCreate lifts the sandbox and reports how the replay ended.
 */
#include "Assets/Script/Records/HistoryUI.h"

#include <algorithm>
#include <cstdio>

#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Assets/Script/Run/RunSeed.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/SceneObject.h"

namespace Script::Records {

namespace {

constexpr int kSpeeds[] = {1, 2, 4};

// The date is one decimal number with the year above the last four digits: 12340506 gives
// "1234-05-06".
std::string DateText(int date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

// Replaces the first {0}, {1} and so on with the piece of that index; a piece without a mark is
// dropped. Marks are searched in the text as already filled, so a piece that itself contains a
// later mark would be filled too.
std::string Fill(std::string text, const std::vector<std::string>& pieces) {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), pieces[i]);
  }
  return text;
}

const char* EndText(RunEnd end) {
  switch (end) {
    case RunEnd::Won:
      return "获胜";
    case RunEnd::Lost:
      return "失败";
    case RunEnd::Quit:
      return "放弃";
    // Leaves the switch for the "unfinished" text below, which also answers a value outside the
    // enum.
    case RunEnd::None:
      break;
  }
  return "未完";
}

void SetText(const Engine::Ref<Engine::TextLabel>& label, std::string text) {
  if (Engine::TextLabel* l = label.Get()) l->text = std::move(text);
}

void Show(const Engine::Ref<Engine::SceneObject>& object, bool shown) {
  if (Engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void HistoryUI::OnCreate() {
  Engine::Game& game = GetGame();
  // Back from a replay: what it wrote was its own and is forgotten.
  if (game.StoreSandboxed()) game.SetStoreSandboxed(false);
  // The result is held by reference, so the reset further down clears the one in RunRecords and
  // the message is not repeated on the next visit.
  RunRecords& records = RunRecords::Of(game);
  PlaybackResult& watched = records.playbackResult;
  if (watched.problem == "stopped")
    Say("回放已停止");
  else if (watched.done)
    Say(watched.matches ? "回放结束：与记录一致" : "回放结束：与记录不一致");
  watched = {};
  SetText(speedText, Fill("观看速度 {0}", {std::to_string(records.playbackSpeed) + "x"}));
  Refresh();
}

// Rounds up, and an empty history still has one page. With 5 rows to a page, 11 runs give (11 + 4)
// / 5 = 3 pages.
int HistoryUI::Pages() const {
  const int runs = static_cast<int>(RunRecords::Of(const_cast<HistoryUI*>(this)->GetGame()).Runs().size());
  return std::max(1, (runs + RowsPerPage - 1) / RowsPerPage);
}

void HistoryUI::Refresh() {
  RunRecords& records = RunRecords::Of(GetGame());
  const Lifetime f = records.Figures();
  int runs = 0, wins = 0;
  // The totals cover all worlds, even those without a label. wins is read with the index of runs,
  // so it must be at least as long.
  for (size_t w = 0; w < f.runs.size(); ++w) {
    runs += f.runs[w];
    wins += f.wins[w];
    if (w < worldTexts.size())
      SetText(worldTexts[w], "世界 " + std::to_string(w + 1) + "：" + std::to_string(f.wins[w]) + " 胜 / " +
                                 std::to_string(f.runs[w]) + " 局");
  }
  SetText(totalsText, "共 " + std::to_string(runs) + " 局，胜 " + std::to_string(wins) + " 局");
  SetText(figuresText, "用过道具 " + std::to_string(f.propsUsed) + " 次，看过视频 " + std::to_string(f.videosWatched) +
                           " 次，最长一局 " + std::to_string(f.longestTurns) + " 回合");
  if (f.dailyBests.empty())
    SetText(dailyText, "每日最佳：还没有");
  else
    SetText(dailyText, Fill("每日最佳：{0} 世界 {1} 第 {2} 关",
                            {DateText(f.dailyBests.front().date), std::to_string(f.dailyBests.front().world),
                             std::to_string(f.dailyBests.front().level + 1)}));
  // The button needs both a best and a kept recording of that run; the first test also guards
  // front() on an empty list.
  Show(dailyWatchButton, !f.dailyBests.empty() && records.HasRecording(f.dailyBests.front().run));

  const std::vector<RunEntry> kept = records.Runs();
  const int pages = std::max(1, (static_cast<int>(kept.size()) + RowsPerPage - 1) / RowsPerPage);
  // Brings the page back into range after a step past either end or when fewer runs are kept: with
  // 3 pages, 3 becomes 2 and -1 becomes 0.
  _page = std::clamp(_page, 0, pages - 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    const size_t at = static_cast<size_t>(_page * RowsPerPage) + i;
    Row& row = rows[i];
    Show(row.object, at < kept.size());
    // A row past the last run is only hidden; its old texts stay until a run fills it again.
    if (at >= kept.size()) continue;
    const RunEntry& e = kept[at];
    SetText(row.title, Fill("{0} · 世界 {1} · 种子 {2}",
                            {DateText(e.date), std::to_string(e.world), Run::RunSeed{e.seed}.Text()}));
    SetText(row.result,
            Fill("{0} · 第 {1} 关 · {2} 回合 · 存入 {3}", {EndText(e.end.end), std::to_string(e.end.level + 1),
                                                           std::to_string(e.end.turns), std::to_string(e.end.banked)}));
    Show(row.daily, e.daily);
    Show(row.watchButton, e.hasRecording);
    Show(row.exportButton, e.hasRecording);
    Show(row.noRecording, !e.hasRecording);
  }
  if (Engine::TextLabel* empty = emptyText.Get()) empty->Object().SetActive(kept.empty());
  SetText(pageText, std::to_string(_page + 1) + "/" + std::to_string(pages));
  Show(previousButton, _page > 0);
  Show(nextButton, _page + 1 < pages);
}

void HistoryUI::NextPage() {
  // Not checked here: Refresh clamps the page before it uses it.
  ++_page;
  Refresh();
}

void HistoryUI::PreviousPage() {
  --_page;
  Refresh();
}

void HistoryUI::ChangeSpeed() {
  RunRecords& records = RunRecords::Of(GetGame());
  size_t i = 0;
  while (i < std::size(kSpeeds) && kSpeeds[i] != records.playbackSpeed) ++i;
  // Steps to the next speed and wraps: 4 is at index 2, and (2 + 1) % 3 leads back to 1. A speed
  // not in the list leaves i at 3, which gives index 1, speed 2.
  records.playbackSpeed = kSpeeds[(i + 1) % std::size(kSpeeds)];
  SetText(speedText, Fill("观看速度 {0}", {std::to_string(records.playbackSpeed) + "x"}));
}

// Turns a row of the shown page into a run number, 0 when the row holds no run. On the second page
// with 5 rows to a page, row 2 is entry 5 + 2 = 7.
int HistoryUI::NumberOf(int row) const {
  const std::vector<RunEntry> kept = RunRecords::Of(const_cast<HistoryUI*>(this)->GetGame()).Runs();
  const size_t at = static_cast<size_t>(_page * RowsPerPage + row);
  return row >= 0 && at < kept.size() ? kept[at].number : 0;
}

void HistoryUI::Watch(int row) { WatchRun(NumberOf(row)); }

void HistoryUI::WatchDailyBest() {
  const Lifetime f = RunRecords::Of(GetGame()).Figures();
  WatchRun(f.dailyBests.empty() ? 0 : f.dailyBests.front().run);
}

// All refusals come before the sandbox is switched on, so a run that can't be watched leaves the
// save and the scene as they were.
void HistoryUI::WatchRun(int number) {
  Engine::Game& game = GetGame();
  RunRecords& records = RunRecords::Of(game);
  std::string why;
  std::optional<Recording> rec = records.RecordingOf(number, why);
  if (!rec) {
    Engine::Log::Warning("history: " + why);
    // The player's message hangs on the word "damaged" in the reason from RecordingOf; rewording
    // it there changes what is said here.
    return Say(why.find("damaged") != std::string::npos ? "无法观看：录像已损坏" : "这局的录像已不再保存");
  }
  if (rec->dataHash != game.Assets().RecordsHash()) {
    Engine::Log::Info("history: run " + std::to_string(number) + " was played with other records");
    return Say("无法观看：游戏数据已改变");
  }
  // The replay plays on a save of its own making, over the player's, which it never writes.
  game.SetStoreSandboxed(true);
  // From here on the save is written to, so the sandbox must already be on.
  KeepFile& keep = KeepFileMgr::Of(game);
  keep.SetNowMaxWorld(std::max(keep.GetNowMaxWorld(), rec->world));
  // All 16 positions are written, with 0 where the recording has none, so that the player's own
  // grades don't slip into the replay.
  for (int i = 0; i < 16; ++i)
    keep.SetEquipmentGrade(i < static_cast<int>(rec->equipment.size()) ? rec->equipment[static_cast<size_t>(i)] : 0, i);
  keep.StartNewRun(rec->world);
  keep.IsReadFile = false;
  // A seed or daily day left over from an earlier choice would otherwise be taken up by this fresh
  // run.
  keep.givenSeed.reset();
  keep.givenDailyDay.reset();
  // Moves the recording out, so its world and equipment have to be read before this.
  records.playback = std::move(rec);
  records.playbackResult = {};
  game.LoadScene(FightScene);
}

void HistoryUI::Export(int row) {
  std::string why;
  const std::string name = RunRecords::Of(GetGame()).Export(NumberOf(row), why);
  // An empty name means failure; the reason goes to the log and the player gets a short notice.
  if (name.empty()) {
    Engine::Log::Warning("history: export failed: " + why);
    return Say("导出失败");
  }
  Engine::Log::Info("history: run exported to " + name);
  Say(Fill("已导出：{0}", {name}));
}

void HistoryUI::Back() { GetGame().LoadScene(SelectScene); }

const std::string& HistoryUI::Message() const {
  // Gives the returned reference something lasting to point to when no label is set.
  static const std::string none;
  return messageText ? messageText->text : none;
}

void HistoryUI::Say(std::string text) { SetText(messageText, std::move(text)); }

}  // namespace Script::Records
