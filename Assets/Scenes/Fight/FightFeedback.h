// What the fight screen gives back to the player beside the rules: floating numbers where a stop
// or a hit changed something, the moment an enemy is beaten, a click for every press, and the
// sounds of money, a kill, the reward, the win and the defeat. They draw on a canvas of their own
// over every panel, and rest while nothing draws the frames. The tip of a long press on a number
// (its full value) is there too.
#pragma once
#include "Assets/Scenes/Fight/FightBuild.h"

namespace Script::Feedback {
class FloatingNumbers;
class PressFeedback;
class Stings;
class ExactTip;
}  // namespace Script::Feedback

namespace Scenes::Fight {

struct FightFeedback {
  Script::Feedback::FloatingNumbers* floating = nullptr;
  Script::Feedback::PressFeedback* presses = nullptr;
  Script::Feedback::Stings* stings = nullptr;      // the reward, win and defeat sounds
  Script::Feedback::ExactTip* exactTip = nullptr;  // what a long press on a number shows
};

FightFeedback BuildFightFeedback(FightBuild& b);

}  // namespace Scenes::Fight
