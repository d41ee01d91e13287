// HistoryUI: the history screen: the lifetime figures at the top, then the runs the game still
// keeps, the last first, a page of rows at a time. A row whose recording is kept offers to watch
// it again (in the fight, at the chosen speed, with the save left as it is) or to export it to a
// file in the game's data folder; the line at the bottom says how that went. A row without one
// (no longer kept, or a run resumed after the game was closed, whose taps would not replay from
// its start) says so.
#pragma once
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Widgets.h"

namespace Script::Records {

class HistoryUI : public Engine::Component {
 public:
  struct Row {
    Engine::Ref<Engine::SceneObject> object;
    Engine::Ref<Engine::TextLabel> title;   // date, world, seed
    Engine::Ref<Engine::TextLabel> result;  // end, level, turns, banked
    Engine::Ref<Engine::SceneObject> daily;
    Engine::Ref<Engine::SceneObject> watchButton;
    Engine::Ref<Engine::SceneObject> exportButton;
    Engine::Ref<Engine::SceneObject> noRecording;  // says so where the two buttons would be
  };
  static constexpr int RowsPerPage = 5;

  std::vector<Row> rows;
  Engine::Ref<Engine::TextLabel> totalsText;
  std::vector<Engine::Ref<Engine::TextLabel>> worldTexts;  // one per world
  Engine::Ref<Engine::TextLabel> figuresText;              // props, videos, the longest run
  Engine::Ref<Engine::TextLabel> dailyText;
  Engine::Ref<Engine::SceneObject> dailyWatchButton;  // shown while the best daily run's recording is kept
  Engine::Ref<Engine::TextLabel> emptyText;
  Engine::Ref<Engine::TextLabel> pageText;
  Engine::Ref<Engine::SceneObject> previousButton;
  Engine::Ref<Engine::SceneObject> nextButton;
  Engine::Ref<Engine::TextLabel> speedText;
  Engine::Ref<Engine::TextLabel> messageText;

  void OnCreate() override;

  void NextPage();
  void PreviousPage();
  // 1x, 2x, 4x, then 1x again.
  void ChangeSpeed();
  // The run of row `row` on this page, watched again in the fight.
  void Watch(int row);
  // The best daily run's recording, watched the same way.
  void WatchDailyBest();
  void Export(int row);
  void Back();

  int Page() const { return _page; }
  int Pages() const;
  const std::string& Message() const;

 private:
  void Refresh();
  void Say(std::string text);
  int NumberOf(int row) const;
  void WatchRun(int number);

  int _page = 0;
};

}  // namespace Script::Records
