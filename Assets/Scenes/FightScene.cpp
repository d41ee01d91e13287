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

FightParts BuildFight(Engine::Scene& scene, const FightOptions& options) {
  FightBuild b(scene);
  FightParts p;
  // First of all, so it finds the dice as they stand before anything of the fight draws them.
  if (options.setUp) scene.CreateObject("RunRecorder")->AddComponent<Script::Records::RunRecorder>();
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
