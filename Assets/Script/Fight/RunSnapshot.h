// RunSnapshot: keeps the run exactly as it stands, so a game closed (or killed) at any moment
// comes back to the same screen with the same numbers and the same next dice. It writes the whole
// state of the fight at every turn's start (with the board event panel, when the marker stands on
// a drawn event) and whenever the reward or the shop opens: the fighter, the enemy, the board's
// levels and marker, the props, the buffs, the shop's memory, the open panel with the dice it drew
// its offers from, and the dice. It is kept under keys of its own beside the run record, which the
// level flow still writes at each level's start; each snapshot replaces the last.
//
// A start that resumes the run record takes the snapshot up only if it belongs to that record
// (same world, level and seed, and the record's keys as the snapshot saw them); a damaged one is
// left with a log line, and the run resumes from its record alone.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Component.h"
#include "Engine/Random.h"

namespace Engine {
class KeyValueStore;
}

namespace Script {

class RunSnapshot : public Engine::Component {
 public:
  static constexpr const char* LengthKey = "Run.SnapshotLength";
  static constexpr const char* ElementKey = "Run.Snapshot";  // + index
  static constexpr int32_t Version = 0x52530001;

  enum class Panel : int32_t { Turn = 0, Reward = 1, Shop = 2 };

  // A snapshot read back.
  struct Kept {
    int world = 0, level = 0;
    uint64_t seed = 0;
    Panel panel = Panel::Turn;
    Engine::RandomState dice, panelDice;  // now, and when the open panel began drawing its offers
    std::vector<int32_t> record;          // the run record's keys as they stood
    int money = 0, attribute = 0;
    bool revived = false;
    bool enemyStands = false;
    int maxHp = 0, currentHp = 0, attack = 0, time = 0, nowTime = 0, previousAttack = 0;
    int worldMoney = 0, marker = 0;
    std::vector<int> levels, events;  // by ring position; an event is its record id + 1, 0 for none
    std::vector<int> props;
    struct HeldBuff {
      int id = 0, time = 0, nowTime = 0;
      float parameter = 0;
    };
    std::vector<HeldBuff> buffs;
    std::array<int, 3> minMoney{}, propIDs{};
    std::vector<int> offers;
  };
  // The numbers of a snapshot read back; none when they are damaged (with the reason in `why`).
  static std::optional<Kept> Parse(const std::vector<int32_t>& numbers, std::string& why);

  // The numbers of the run as they stand now, in the order they are kept.
  std::vector<int32_t> Take(Panel panel) const;
  // Asks for the run to be written as it stands at the end of this frame (nothing while a
  // snapshot is being put back); what stands open then decides the panel.
  void Write(Panel panel);
  // Writes the run as it stands now.
  void WriteNow(Panel panel);
  // The stored snapshot if it belongs to the stored run record, asked by the fight's set-up before
  // it resumes the record; empty (with a log line when there was one) otherwise.
  std::vector<int32_t> Belonging() const;
  // Called by the set-up once it has resumed the run record: puts `kept` back. True when it has
  // also opened the screen the run stood at (the reward or the shop); false when the set-up gives
  // the fighter the turn as usual.
  bool Resume(const std::vector<int32_t>& kept);
  // Why the stored snapshot does not belong to the stored run record ("" when it does).
  std::string WhyNotResumable() const;

  // Whether this scene took a snapshot up (for tools and tests).
  bool Resumed() const { return _resumed; }

  void OnCreate() override;

 private:
  std::vector<int32_t> Read() const;
  bool Apply(const Kept& kept);

  bool _restoring = false;
  bool _wanted = false;
  bool _resumed = false;
};

}  // namespace Script
