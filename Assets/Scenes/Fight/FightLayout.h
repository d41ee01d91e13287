// Where things sit on the fight screen: the fight world's scale and ground, the canvas rows from
// top to bottom, and the colours the fight's panels share.
#pragma once
#include "Engine/Math.h"

namespace Scenes::Fight {

// Fight world: 96 canvas pixels a unit, origin at the screen centre. The ground band of the
// backdrop runs from canvas y 296 to 384; everybody stands on y 330.
inline constexpr float kUnit = 96;
inline constexpr float kGroundY = (480.0f - 330.0f) / kUnit;
inline constexpr float kFighterX = -1.75f;
inline constexpr float kEnemyX = 1.75f;
inline constexpr float kStrikeX = 0.85f;  // how far each side walks in to hit the other

// Canvas rows.
inline constexpr float kTopBarY = 34;
inline constexpr float kLevelRowY = 80;
inline constexpr float kBuffRowY = 414;
inline constexpr float kBoardTopY = 480;
inline constexpr float kPanelStripY = 722;
inline constexpr float kPropBarY = 822;
inline constexpr float kMoveButtonY = 902;

inline const Engine::Color kGold = Engine::Color::FromBytes(255, 214, 90);
inline const Engine::Color kSoft = Engine::Color::FromBytes(210, 220, 255);
inline const Engine::Color kDim{0, 0, 0, 0.6f};

}  // namespace Scenes::Fight
