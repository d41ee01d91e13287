/*
 * Records the taps and videos of a fight, or plays a recording back into one; OnCreate settles
 * which, by whether the records hold a playback. When recording, the pointer listener feeds Note,
 * OnUpdate adds the ends of videos, and Finish hands the recording over on a win or a defeat,
 * OnDestroyed when the player gives up. When playing, OnUpdate has PlayDue post the inputs as they
 * fall due, and Concluded compares the end reached with the recorded one, or StopPlaying gives up.
 * _ended means the run has come to an end, _concluded that the replay has its verdict.
 */
#include "Assets/Script/Records/RunRecorder.h"

#include <algorithm>
#include <cstdlib>

#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Assets/Script/Records/RunRecords.h"
#include "Assets/Script/SceneIndex.h"
#include "Engine/Game.h"
#include "Engine/Log.h"
#include "Engine/Scene.h"
#include "Engine/SceneObject.h"

namespace Script::Records {

namespace {

// Equipment positions looked at; the records hold fewer.
constexpr int kEquipmentPositions = 16;
// Frames a replay may run past its last recorded input before it counts as stuck.
constexpr uint32_t kGraceFrames = 60 * 60;

// The object's name, with its place among live siblings of the same name when there are several:
// the second of three called Slot is Slot#1, a lone one just Slot. FindStep must count the same
// way, destroyed ones left out.
std::string Step(const Engine::SceneObject& o) {
  const Engine::SceneObject* parent = o.Parent();
  std::vector<Engine::SceneObject*> siblings = parent ? parent->Children() : o.GetScene().Roots();
  int same = 0, index = 0;
  for (Engine::SceneObject* s : siblings) {
    if (s->IsDestroyed() || s->name != o.name) continue;
    if (s == &o) index = same;
    ++same;
  }
  return same > 1 ? o.name + "#" + std::to_string(index) : o.name;
}

// Reverses Step: Slot#1 passes over the first live Slot and gives the second; without a # the
// first match is taken. Null when there are too few.
Engine::SceneObject* FindStep(const std::vector<Engine::SceneObject*>& among, const std::string& step) {
  std::string name = step;
  int index = 0;
  if (size_t hash = step.rfind('#'); hash != std::string::npos) {
    name = step.substr(0, hash);
    index = std::atoi(step.c_str() + hash + 1);
  }
  int seen = 0;
  for (Engine::SceneObject* s : among) {
    if (s->IsDestroyed() || s->name != name) continue;
    if (seen++ == index) return s;
  }
  return nullptr;
}

}  // namespace

// Walks up from the object to its root, putting each step in front. The leading ~ marks the
// persistent scene, where Resolve then starts instead of the active one.
std::string RunRecorder::PathOf(const Engine::SceneObject& object) {
  std::string path;
  for (const Engine::SceneObject* o = &object; o; o = o->Parent())
    path = path.empty() ? Step(*o) : Step(*o) + "/" + path;
  if (&object.GetScene() == &object.GetScene().GetGame().PersistentScene()) path = "~" + path;
  return path;
}

Engine::SceneObject* RunRecorder::Resolve(Engine::Game& game, const std::string& path) {
  std::string rest = path;
  Engine::Scene* scene = &game.ActiveScene();
  if (!rest.empty() && rest[0] == '~') {
    scene = &game.PersistentScene();
    rest.erase(0, 1);
  }
  Engine::SceneObject* at = nullptr;
  size_t from = 0;
  // For a/b, from goes 0, 2, 4 and so passes the size, 3, after the last step.
  while (from <= rest.size()) {
    size_t slash = rest.find('/', from);
    if (slash == std::string::npos) slash = rest.size();
    const std::string step = rest.substr(from, slash - from);
    at = FindStep(at ? at->Children() : scene->Roots(), step);
    if (!at) return nullptr;
    from = slash + 1;
  }
  return at;
}

uint32_t RunRecorder::FrameNow() const {
  return static_cast<uint32_t>(const_cast<RunRecorder*>(this)->GetGame().TimedFrames() - _start);
}

// Must run before the fight's start, which works from the dice and the given seed that are
// restored or read here.
void RunRecorder::OnCreate() {
  Engine::Game& game = GetGame();
  _start = game.TimedFrames();
  _bankAtStart = KeepFileMgr::Of(game).GetWorldMoney();
  RunRecords& records = RunRecords::Of(game);
  KeepFile& keep = KeepFileMgr::Of(game);
  if (records.playback) {
    // Taken out of the records, so the next fight records again instead of replaying.
    _rec = std::move(*records.playback);
    records.playback.reset();
    records.playbackResult = {};
    _mode = Mode::Playing;
    // Kept apart because Finish writes the replay's own end over _rec.end.
    _recorded = _rec.end;
    game.Rand().Restore({_rec.seed, _rec.draws});
    // A run from a given seed (dice not yet rolled) is given it again, as the fight's start expects.
    if (_rec.draws == 0) keep.givenSeed = _rec.seed;
    if (_rec.dailyDay >= 0) keep.givenDailyDay = _rec.dailyDay;
    if (Ads::ADMgr* ads = Ads::ADMgr::Of(game).Get()) ads->replaying = true;
    game.SetStepsPerTick(records.playbackSpeed);
    if (Engine::SceneObject* bar = replayBar.Get()) {
      bar->SetActive(true);
      game.CaptureInput(bar);
    }
    ShowReplayText();
    Engine::Log::Info("replay: world " + std::to_string(_rec.world) + ", seed " + SeedText(_rec.seed) + ", " +
                      std::to_string(_rec.inputs.size()) + " inputs");
  } else {
    _mode = Mode::Recording;
    _rec.world = keep.GetWorldID();
    // The dice as the fight will find them: a seed given for the run seeds them at its start.
    const Engine::RandomState dice = game.Rand().State();
    // A given seed is stored with 0 draws, which the playback branch above looks for to give it
    // again.
    _rec.seed = keep.givenSeed ? *keep.givenSeed : dice.seed;
    _rec.draws = keep.givenSeed ? 0 : dice.draws;
    _rec.dataHash = game.Assets().RecordsHash();
    _rec.date = RunRecords::Today();
    // The day's run is told by its day, which the fight's start takes up.
    _rec.daily = records.nextRunDaily || keep.givenDailyDay.has_value();
    _rec.dailyDay = keep.givenDailyDay ? *keep.givenDailyDay : -1;
    records.nextRunDaily = false;
    // Positions matter, so only the zeros at the back go: 2, 0, 1, 0, 0 is kept as 2, 0, 1.
    _rec.equipment = keep.GetEquipmentGrade(kEquipmentPositions);
    while (!_rec.equipment.empty() && _rec.equipment.back() == 0) _rec.equipment.pop_back();
    // A resumed run began in an earlier fight: what is recorded from here does not play from its start.
    _resumed = keep.IsReadFile;
    // A daily run taken up again is still the day's run: its record tells the day.
    if (_resumed && keep.GetRunDaily() > 0) {
      _rec.daily = true;
      // The keep holds the day plus one, leaving 0 for no daily run: 20001 there is day 20000
      // here.
      _rec.dailyDay = keep.GetRunDaily() - 1;
    }
    // Added only when recording, so the taps a replay routes are not noted again.
    game.AddPointerListener(this, [this](Engine::PointerPhase phase, Engine::SceneObject* target, bool over) {
      Note(phase, target, over);
    });
  }
  // Both modes subscribe, since a replay needs its own turns and end to compare. The handlers for
  // props and videos ask Recording() first.
  FightContext fight = FightContext::Of(GetScene());
  if (EnemyBar* enemies = fight.enemyBar.Get())
    enemies->onPhaseChanged.Add(this, [this](TurnPhase from, TurnPhase to) {
      if (from == TurnPhase::PlayerInput && to == TurnPhase::Action && !_ended) ++_turns;
    });
  if (Player* player = fight.player.Get())
    player->onDefeated.Add(this, [this](Player&) {
      if (!_ended) Finish(RunEnd::Lost);
    });
  if (OptionsUIMgr* options = fight.optionsUIMgr.Get())
    options->onWinOpened.Add(this, [this] {
      if (!_ended) Finish(RunEnd::Won);
    });
  if (Prop::ActionPropBar* props = fight.actionPropBar.Get())
    props->onPropUsed.Add(this, [this] {
      if (Recording()) RunRecords::Of(GetGame()).CountPropUsed();
    });
  if (Ads::ADMgr* ads = Ads::ADMgr::Of(game).Get())
    if (Ads::RewardVideoAgent* agent = ads->rewardVideoAgent.Get())
      agent->onRewardWatched.Add(this, [this] {
        if (Recording()) _rec.Add(FrameNow(), RecordedInput::VideoPaid, -1);
      });
}

// A release is kept as Click or Release by `over`, which PlayDue turns back into the flag. An
// event without a target is left out.
void RunRecorder::Note(Engine::PointerPhase phase, Engine::SceneObject* target, bool over) {
  if (_mode != Mode::Recording || !target) return;
  const int path = _rec.PathIndex(PathOf(*target));
  if (phase == Engine::PointerPhase::Pressed)
    _rec.Add(FrameNow(), RecordedInput::Press, path);
  else
    _rec.Add(FrameNow(), over ? RecordedInput::Click : RecordedInput::Release, path);
}

EndState RunRecorder::Now(RunEnd end) const {
  EndState s;
  s.end = end;
  s.turns = _turns;
  // What the run has banked so far and what it holds still (a defeat is told before it banks).
  KeepFile& keep = KeepFileMgr::Of(const_cast<RunRecorder*>(this)->GetGame());
  // With 500 at the start, 620 now and 80 still held, the run banked 200.
  s.banked = keep.GetWorldMoney() - _bankAtStart + keep.GetFightWorldMoney();
  s.frames = FrameNow();
  FightContext fight = FightContext::Of(const_cast<RunRecorder*>(this)->GetScene());
  if (const LevelMgr* level = fight.levelMgr.Get()) s.level = level->NowLevel();
  if (const Player* player = fight.player.Get()) {
    s.money = player->Money();
    s.attribute = player->Attribute();
  }
  if (EnemyBar* enemies = fight.enemyBar.Get())
    if (Enemy* enemy = enemies->GetEnemy())
      if (EnemyStatusBar* bar = enemy->enemyStatusBar.Get())
        if (const Status::Blood* blood = bar->blood.Get()) s.enemyHealth = blood->GetCurrentHp();
  return s;
}

void RunRecorder::Finish(RunEnd end) {
  // Keeps the handlers from telling an end twice; OnUpdate clears it after a revive, so Finish can
  // run again for the same run.
  _ended = true;
  _rec.end = Now(end);
  if (std::optional<uint64_t> seed = KeepFileMgr::Of(GetGame()).GetRunSeed()) _rec.runSeed = *seed;
  RunRecords& records = RunRecords::Of(GetGame());
  if (Playing()) {
    // A defeat with taps still to play is one a revive undoes.
    if (_next >= _rec.inputs.size()) Concluded();
    return;
  }
  if (_mode != Mode::Recording) return;
  _entry = records.Finish(_rec, _entry, !_resumed);
}

void RunRecorder::SetSpeed(int steps) {
  if (!Playing()) return;
  GetGame().SetStepsPerTick(steps);
  RunRecords::Of(GetGame()).playbackSpeed = GetGame().StepsPerTick();
  ShowReplayText();
}

void RunRecorder::StopWatching() {
  if (!Playing()) return;
  if (!_concluded) {
    // Set before the scene is left, or OnDestroyed would put its own problem in place of
    // "stopped".
    _concluded = true;
    PlaybackResult& result = RunRecords::Of(GetGame()).playbackResult;
    result = {};
    result.problem = "stopped";
  }
  GetGame().LoadScene(HistoryScene);
}

void RunRecorder::ShowReplayText() {
  Engine::TextLabel* text = replayText.Get();
  if (!text) return;
  const PlaybackResult& result = RunRecords::Of(GetGame()).playbackResult;
  if (!_concluded)
    text->text = "回放中 · " + std::to_string(GetGame().StepsPerTick()) + "x";
  else
    text->text = result.matches ? "回放结束：与记录一致" : "回放结束：与记录不一致";
}

void RunRecorder::Concluded() {
  _concluded = true;
  PlaybackResult& result = RunRecords::Of(GetGame()).playbackResult;
  result.done = true;
  result.reached = _rec.end;
  // Every figure counts, the frame too: the same end one frame later is no match.
  result.matches = _rec.end == _recorded;
  if (!result.matches) result.problem = "the replay ended elsewhere than the recording";
  ShowReplayText();
}

void RunRecorder::PlayDue() {
  Engine::Game& game = GetGame();
  // Looks one frame ahead: an input of frame 120 is posted while FrameNow() is 119. _next moves on
  // as an input is posted, so when the last one ends the run, Finish sees that none are left.
  while (_next < _rec.inputs.size() && _rec.inputs[_next].frame <= FrameNow() + 1) {
    const RecordedInput in = _rec.inputs[_next++];
    if (in.frame < FrameNow() + 1) continue;
    // Videos carry path -1, so they are dealt with before paths is indexed.
    if (in.kind == RecordedInput::VideoPaid || in.kind == RecordedInput::VideoEnded) {
      const bool paid = in.kind == RecordedInput::VideoPaid;
      game.Post([&game, paid] {
        if (Ads::ADMgr* ads = Ads::ADMgr::Of(game).Get()) ads->DeliverReplayed(paid);
      });
      continue;
    }
    // Found when it is played, at the start of its frame, as the press found it.
    const std::string path = _rec.paths[static_cast<size_t>(in.path)];
    const Engine::PointerPhase phase =
        in.kind == RecordedInput::Press ? Engine::PointerPhase::Pressed : Engine::PointerPhase::Released;
    const bool over = in.kind == RecordedInput::Click;
    const uint32_t frame = in.frame;
    // The post runs later, when the recorder may be gone or the replay concluded, so both are
    // asked again then.
    Engine::Ref<RunRecorder> self(this);
    game.Post([&game, self, path, phase, over, frame] {
      RunRecorder* recorder = self.Get();
      if (!recorder || recorder->_concluded) return;
      if (Engine::SceneObject* o = Resolve(game, path)) {
        game.RouteTo(phase, *o, over);
      } else
        recorder->StopPlaying("at frame " + std::to_string(frame) + " there is no " + path + " to tap");
    });
  }
}

void RunRecorder::StopPlaying(const std::string& problem) {
  Engine::Log::Warning("replay: " + problem);
  PlaybackResult& result = RunRecords::Of(GetGame()).playbackResult;
  result.problem = problem;
  // No input is left to play, and _ended holds back the handlers that would call Finish.
  _next = _rec.inputs.size();
  _ended = true;
  _concluded = true;
  result.done = true;
  result.matches = false;
  result.reached = Now(RunEnd::None);
  ShowReplayText();
}

void RunRecorder::OnUpdate(float) {
  Engine::Game& game = GetGame();
  if (Playing() && !_concluded) {
    PlayDue();
    // Counted from the frame the recording ended on: with an end at 5210, a replay still going
    // after 8810 is stopped.
    if (!_concluded && _next >= _rec.inputs.size() && FrameNow() > _recorded.frames + kGraceFrames)
      StopPlaying("the replay did not end where the recording did, " + std::to_string(kGraceFrames) +
                  " frames after it");
  }
  if (Ads::ADMgr* ads = Ads::ADMgr::Of(game).Get()) {
    const bool ading = ads->Ading();
    // Noted once, on the first update that finds no video after one that saw it.
    if (_adsWere && !ading && Recording()) _rec.Add(FrameNow(), RecordedInput::VideoEnded, -1);
    _adsWere = ading;
  }
  if (_ended && _rec.end.end == RunEnd::Lost && !_concluded) {
    // A revive undid the defeat: the run goes on, and is told again at its end.
    FightContext fight = FightContext::Of(GetScene());
    const Player* player = fight.player.Get();
    const OptionsUIMgr* options = fight.optionsUIMgr.Get();
    // The defeat stands while its panel is open or the attribute is 0; with _ended cleared sooner,
    // leaving from there could count as giving up.
    if (player && player->isRevive && options && !options->LoseOpen() && player->Attribute() > 0) _ended = false;
  }
}

void RunRecorder::OnDestroyed() {
  Engine::Game& game = GetGame();
  // Left from the panels while the run was on: the player gave it up. A game closed mid-run
  // tells nothing; the run goes on when it is resumed.
  const OptionsUIMgr* options = FightContext::Of(GetScene()).optionsUIMgr.Get();
  const bool gaveUp = !_ended && options && options->Leaving();
  if (gaveUp) {
    _ended = true;
    // The recorder goes first of the scene: what it reads is still there.
    _rec.end = Now(RunEnd::Quit);
    if (std::optional<uint64_t> seed = KeepFileMgr::Of(game).GetRunSeed()) _rec.runSeed = *seed;
    if (Recording()) _entry = RunRecords::Of(game).Finish(_rec, _entry, !_resumed);
  }
  // The rest puts back what a replay changed in the game itself, which outlives this scene.
  if (!Playing()) return;
  if (Ads::ADMgr* ads = Ads::ADMgr::Of(game).Get()) ads->replaying = false;
  game.SetStepsPerTick(1);
  // Released only if the bar still holds it; the first test keeps two nulls from passing as a
  // match.
  if (game.InputCapture() && game.InputCapture() == replayBar.Get()) game.CaptureInput(nullptr);
  // What the replay wrote was its own: the player's save is read as it is again.
  game.SetStoreSandboxed(false);
  // A replayed run that was left gets its verdict here, since Finish is called only for wins and
  // defeats.
  if (gaveUp)
    Concluded();
  else if (!_concluded)
    StopPlaying("the fight was left before the replay ended");
}

}  // namespace Script::Records
