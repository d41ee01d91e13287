// Scene 3: the fight. A portrait screen, top to bottom: money and attribute, the fight world with
// the fighter on the left and the enemy on the right, the buff row, the board of three rows of
// seven cells, the panel strip (slot upgrade, maximum level, board event, slot explanation), the
// prop bar and the move button. Shop, win and lose panels open over everything.
//
// Every panel and bar has its builder under Fight/; this only runs them in order and then their links.
#include "Assets/Scenes/Fight/FightParts.h"
#include "Assets/Scenes/SceneKit.h"
#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Fight/FightInit.h"
#include "Assets/Script/Records/RunRecorder.h"

namespace Scenes {

namespace Fight {

namespace {

// What a watched replay shows over the prop bar and the move button, which it keeps from the
// player: what is playing, the speeds and the way back.
void AddReplayBar(Engine::Scene& scene, Script::Records::RunRecorder& recorder) {
  const Engine::Color gold = Engine::Color::FromBytes(255, 214, 90);
  Engine::SceneObject* canvas = AddCanvas(scene, "ReplayCanvas", 15);  // over the fight's panels, under a clip
  Engine::Image* bar = AddImage(canvas, "ReplayBar", "Art/UI/panel.svg", {270, 880, 0}, {540, 160});
  bar->blocksPointer = true;
  Engine::SceneObject* o = &bar->Object();
  recorder.replayBar = o;
  recorder.replayText = AddLabel(o, "Text", "回放中", {0, -38, 0}, {500, 40}, 26, gold);
  const int speeds[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    const int speed = speeds[i];
    Engine::Button* b =
        AddButton(o, "Speed" + std::to_string(speed), "Art/UI/button_blue.svg", std::to_string(speed) + "x",
                  {-190.0f + 95.0f * static_cast<float>(i), 24, 0}, {84, 56}, 28);
    b->AddListener(&recorder, [&recorder, speed] { recorder.SetSpeed(speed); });
  }
  Engine::Button* stop = AddButton(o, "StopButton", "Art/UI/button.svg", "结束观看", {150, 24, 0}, {190, 56}, 28);
  stop->AddListener(&recorder, [&recorder] { recorder.StopWatching(); });
  o->SetActive(false);
}

}  // namespace

FightParts BuildFight(Engine::Scene& scene, const FightOptions& options) {
  FightBuild b(scene);
  FightParts p;
  // First of all, so it finds the dice as they stand before anything of the fight draws them.
  Script::Records::RunRecorder* recorder =
      options.setUp ? scene.CreateObject("RunRecorder")->AddComponent<Script::Records::RunRecorder>() : nullptr;
  p.world = BuildFightWorld(b);
  p.topBar = BuildTopBar(b);
  p.buffs = BuildBuffRow(b);
  p.board = BuildBoard(b);
  p.upgrade = BuildUpgradePanel(b);
  p.max = BuildMaxPanel(b);
  p.event = BuildEventPanel(b);
  p.explain = BuildExplainPanel(b);
  p.props = BuildPropBar(b);
  p.moveButton = BuildMoveButton(b);
  p.hint = BuildHintPopup(b);
  p.video = BuildUpgradeVideo(b);
  p.guide = BuildGuidePanel(b);  // under the shop, reward and outcome panels
  p.shop = BuildShopPanel(b);
  p.outcome = BuildOutcomePanels(b);
  p.settings = BuildFightSettings(b, p.outcome);
  p.sounds = BuildFightSounds(b);
  AddMusic(scene, "Audio/music_fight.ogg");
  p.managers = BuildFightManagers(b, p.world.enemySide);
  p.feedback = BuildFightFeedback(b);
  b.RunLinks(p);
  if (recorder) AddReplayBar(scene, *recorder);
  if (!options.setUp) {
    // Destroyed before its creation callback: it never runs, and nothing else needs to know.
    scene.Destroy(&p.managers.fightInit->Object());
    p.managers.fightInit = nullptr;
  }
  return p;
}

}  // namespace Fight

void BuildFightScene(Engine::Scene& scene) { Fight::BuildFight(scene); }

}  // namespace Scenes
