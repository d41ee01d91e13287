// The game's scenes by index and the templates loaded by path.
#pragma once
#include "Assets/Script/SceneIndex.h"
#include "Engine/Game.h"

namespace Script {
class TipUI;
namespace Ads {
class ADMgr;
}
}  // namespace Script

namespace Scenes {

// Registers the four scenes (SceneIndex) and every template the game loads by path, and puts the player's
// stored settings to work.
void RegisterAll(Engine::Game& game);
void RegisterTemplates(Engine::AssetStore& assets);

void BuildStartScene(Engine::Scene& scene);  // 0
// The rewarded-video manager and its agent as scene 0 makes them: kept across scenes, going on
// to firstScene as they are created (negative: staying where they are, for tests).
Script::Ads::ADMgr* AddADMgr(Engine::Scene& scene, int firstScene);
void BuildSelectScene(Engine::Scene& scene);   // 1
void BuildLoadingScene(Engine::Scene& scene);  // 2
void BuildFightScene(Engine::Scene& scene);    // 3
void BuildHistoryScene(Engine::Scene& scene);  // 4

// The fight's templates in the asset store.
inline constexpr const char* kEnemyStatusBarPath = "UI/EnemyStatusBar";
inline constexpr const char* kCellTemplatePath = "Board/RucksackSlot";
inline constexpr const char* kSlotValueTemplatePath = "Board/SlotValue";
inline constexpr const char* kBuffTemplatePath = "UI/Buff";
void RegisterFightTemplates(Engine::AssetStore& assets);  // all of these:
void RegisterEnemyTemplates(Engine::AssetStore& assets);  // the enemy figures and their status bar
void RegisterBoardTemplates(Engine::AssetStore& assets);  // the board cell, the slot value, the buff icon
inline constexpr const char* kPropSlotTemplatePath = "UI/ActionPropSlot";
inline constexpr const char* kPropTemplatePath = "UI/ActionProp";
void RegisterPropTemplates(Engine::AssetStore& assets);  // the prop bar's slot and prop
inline constexpr const char* kRewardTemplatePath = "UI/Reward";
inline constexpr const char* kShopItemTemplatePath = "UI/ShopItem";
void RegisterShopTemplates(Engine::AssetStore& assets);  // the reward entry and the shop offer
// The fighter's figure: the same shape as an enemy's, standing at its feet.
void BuildFighterFigure(Engine::SceneObject& root);

// The equipment screen's row, copied once per equipment record.
inline constexpr const char* kEquipmentItemTemplatePath = "UI/EquipmentItem";
void RegisterSelectTemplates(Engine::AssetStore& assets);

// Board and icon sizes on the canvas, in pixels.
inline constexpr float kCellSize = 64;
inline constexpr float kCellSpacing = 6;
inline constexpr float kBuffSize = 44;
inline constexpr float kPropSlotSize = 72;
inline constexpr Engine::Vec2 kShopCardSize{440, 160};  // a reward entry or a shop offer

// The fading hint popup, centred at `position` on a canvas.
Script::TipUI* AddTipUI(Engine::SceneObject* canvas, Engine::Vec3 position);

}  // namespace Scenes
