/*
 * Flattens the state of the fight into one list of 32-bit numbers, stores it number by number, and
 * later parses it and puts it back on the fight's components. Events only raise a flag; the
 * frame-end callback does the writing through WriteNow and Take. On the way back, Belonging
 * compares the stored list with the run record, then Resume parses it again and hands it to Apply.
 * Take and Parse share one fixed order of numbers and must change together, with Version telling
 * layouts apart.
 */
#include "Assets/Script/Fight/RunSnapshot.h"

#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "Assets/Script/Fight/Buff/Buff.h"
#include "Assets/Script/Fight/Buff/BuffBar.h"
#include "Assets/Script/Fight/DAO/Dao.h"
#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/LevelMgr.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomGameEvent.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/OptionsUIMgr.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/KeepFileMgr.h"
#include "Engine/Game.h"
#include "Engine/KeyValueStore.h"
#include "Engine/Log.h"

namespace Script {

namespace {

constexpr int RingSize = 16;
// Cursor::Count applies this bound to the run record too, so its five fixed numbers, two lengths
// and both lists must stay within 64 together.
constexpr int MaxListLength = 64;  // props, buffs, offers: far more than any bar or panel holds

// FNV-1a over the four bytes of each number, lowest byte first, so the result does not depend on
// the machine's byte order. `count` lets Parse leave out the last number, which is the stored
// check itself.
int32_t Checksum(const std::vector<int32_t>& numbers, size_t count) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < count; ++i) {
    uint32_t v = static_cast<uint32_t>(numbers[i]);
    for (int b = 0; b < 4; ++b) {
      h ^= (v >> (8 * b)) & 0xFFu;
      h *= 16777619u;
    }
  }
  return static_cast<int32_t>(h);
}

// The snapshot holds 32-bit numbers, so a 64-bit seed or draw count is split into two halves whose
// bits are carried over unchanged.
int32_t Low(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
int32_t High(uint64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v >> 32)); }
uint64_t Join(int32_t low, int32_t high) {
  // Both halves pass through uint32_t first: a low half of -1 widened directly would extend its
  // sign and fill the high half with ones.
  return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
}

// The bit pattern is kept instead of a rounded number, so a buff's parameter comes back exactly:
// 1.0f is stored as 1065353216.
int32_t FloatBits(float f) {
  int32_t bits = 0;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
float BitsFloat(int32_t bits) {
  float f = 0;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

// The run record's keys as the level flow wrote them, in a fixed order.
std::vector<int32_t> RecordOf(KeepFile& save) {
  // The first five numbers must keep their places: Apply reads the fight's world money at index 4,
  // and Parse refuses a record shorter than five.
  std::vector<int32_t> out{save.GetLevel(), save.GetAttribute(), save.GetMoney(), save.GetEnemyAttack(),
                           save.GetFightWorldMoney()};
  const std::vector<int> grades = save.GetSlotValueGrade();
  // Each list is led by its length, so numbers cannot pass from one list to the other unnoticed:
  // grades {1, 2} with props {3} give 2, 1, 2, 1, 3, but grades {1} with props {2, 3} give 1, 1,
  // 2, 2, 3.
  out.push_back(static_cast<int32_t>(grades.size()));
  out.insert(out.end(), grades.begin(), grades.end());
  const std::vector<int> props = save.GetPropList();
  out.push_back(static_cast<int32_t>(props.size()));
  out.insert(out.end(), props.begin(), props.end());
  return out;
}

// Reads the numbers in order; a read past the end marks the whole as damaged.
struct Cursor {
  const std::vector<int32_t>& numbers;
  size_t at = 0;
  bool bad = false;
  // A failed read answers 0 and leaves `at` where it is, so Parse can read straight through and
  // test `bad` once at the end.
  int32_t Next() {
    if (at >= numbers.size()) {
      bad = true;
      return 0;
    }
    return numbers[at++];
  }
  // Once anything is bad, every later length is 0. A damaged length therefore never reaches a
  // resize, where a negative one would turn into a huge size_t.
  int Count() {
    const int32_t n = Next();
    if (n < 0 || n > MaxListLength) bad = true;
    return bad ? 0 : n;
  }
  Engine::RandomState Dice() {
    // Separate declarations fix the order of the four reads; as arguments of one call, their order
    // would be left to the compiler.
    const int32_t a = Next(), b = Next(), c = Next(), d = Next();
    return {Join(a, b), Join(c, d)};
  }
};

// The enemy's health as it was kept. A health bar made in this frame fills itself up when it
// starts; this starts after it (made later, started later in the same pass) and puts the kept
// health back (once: a component starts once).
class KeptHealth : public Engine::Component {
 public:
  Engine::Ref<Status::Blood> blood;
  int maxHp = 0, currentHp = 0;
  void OnStart() override {
    if (blood) {
      blood->Init(maxHp, currentHp);
      blood->ReShow();
    }
  }
};

void PushDice(std::vector<int32_t>& out, const Engine::RandomState& s) {
  out.insert(out.end(), {Low(s.seed), High(s.seed), Low(s.draws), High(s.draws)});
}

}  // namespace

void RunSnapshot::OnCreate() {
  const FightContext fight = FightContext::Of(GetScene());
  // Written once the frame's rules are done: a prop used up goes from its slot after its turn
  // has passed, in the same frame.
  GetGame().AddFrameEnd(this, [this] {
    // However many requests a frame brings, they end in one write. The flag is cleared before the
    // phase test below, so a request that finds the fight mid-action is dropped, not carried into
    // the next frame; the next showing of the controls or opening of a panel asks again.
    if (!_wanted) return;
    _wanted = false;
    const FightContext now = FightContext::Of(GetScene());
    Prop::ShowPropBar* shop = now.showPropBar.Get();
    // Judged by what is open now, with the shop ahead of the reward: a request made at the turn's
    // start is kept as Shop if the shop opened later in the same frame.
    const Panel panel = shop && shop->IsShopOpen()     ? Panel::Shop
                        : shop && shop->IsRewardOpen() ? Panel::Reward
                                                       : Panel::Turn;
    // Mid-action (the turn taken again in the same frame) there is nothing to keep.
    if (panel == Panel::Turn && now.enemyBar && now.enemyBar->Phase() != TurnPhase::PlayerInput) return;
    WriteNow(panel);
  });
  if (EnemyBar* bar = fight.enemyBar.Get())
    bar->onControlsShown.Add(this, [this](bool shown) {
      if (shown) Write(Panel::Turn);
    });
  if (Prop::ShowPropBar* panel = fight.showPropBar.Get())
    panel->onOpened.Add(this, [this, panel] { Write(panel->IsShopOpen() ? Panel::Shop : Panel::Reward); });
}

// Whatever is absent from the scene is written as zeros or an empty list in its usual place, so
// Parse still finds everything after it where it expects it.
std::vector<int32_t> RunSnapshot::Take(Panel panel) const {
  const FightContext fight = FightContext::Of(const_cast<RunSnapshot*>(this)->GetScene());
  Engine::Game& game = const_cast<RunSnapshot*>(this)->GetGame();
  KeepFile& save = KeepFileMgr::Of(game);
  std::vector<int32_t> out{Version, save.GetWorldID(), save.GetLevel()};
  // A run without a seed is kept as 0, and WhyNotResumable puts in the same 0 when it compares, so
  // such a run still matches itself.
  const uint64_t seed = save.GetRunSeed().value_or(0);
  out.insert(out.end(), {Low(seed), High(seed), static_cast<int32_t>(panel)});
  const Engine::RandomState now = game.Rand().State();
  PushDice(out, now);
  Prop::ShowPropBar* shop = fight.showPropBar.Get();
  // At a turn no panel has drawn anything, so both states are the same. With a panel open, the
  // second is the state at its opening, from which Apply has the offers drawn again.
  PushDice(out, panel == Panel::Turn || !shop ? now : shop->OpenedAt());
  const std::vector<int32_t> record = RecordOf(save);
  out.push_back(static_cast<int32_t>(record.size()));
  out.insert(out.end(), record.begin(), record.end());

  Player* player = fight.player.Get();
  out.insert(out.end(),
             {player ? player->Money() : 0, player ? player->Attribute() : 0, player && player->isRevive ? 1 : 0});
  EnemyBar* enemyBar = fight.enemyBar.Get();
  Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  EnemyStatusBar* status = enemy ? enemy->enemyStatusBar.Get() : nullptr;
  // Six numbers either way, the first telling whether an enemy stands. Parse accepts a 0 there
  // only together with the reward panel.
  if (status && status->blood && status->attackTimer) {
    out.insert(out.end(), {1, status->blood->maxHp, status->blood->currentHp, status->attack, status->attackTimer->time,
                           status->attackTimer->NowTime()});
  } else {
    out.insert(out.end(), {0, 0, 0, 0, 0, 0});
  }
  out.push_back(enemyBar ? enemyBar->PreviousEnemyAttribute() : 0);
  out.push_back(fight.levelMgr ? fight.levelMgr->WorldMoney() : 0);

  MoveTable::Rucksack* board = fight.rucksack.Get();
  out.push_back(board ? board->NowPosition() : 0);
  std::vector<MoveTable::SlotValue*> values = board ? board->GetAllSlotValue() : std::vector<MoveTable::SlotValue*>{};
  // Exactly RingSize pairs are written, even for a shorter board or none, because Parse reads that
  // many without a length.
  for (int p = 0; p < RingSize; ++p) {
    MoveTable::SlotValue* value = p < static_cast<int>(values.size()) ? values[static_cast<size_t>(p)] : nullptr;
    out.push_back(value ? value->nowLevel : 0);
    auto* events = dynamic_cast<MoveTable::ConcreteSlotValue::RandomGameEvent*>(value);
    // A cast from null gives null, so an empty slot needs no test of its own. The shift by one
    // leaves record id 0 distinct from no event; Apply takes it off again, so 0 reaches
    // RememberEvent as -1.
    out.push_back(events && events->LastEvent() ? events->LastEvent()->id + 1 : 0);
  }

  const std::vector<int> props = fight.actionPropBar ? fight.actionPropBar->GetHavePropIds() : std::vector<int>{};
  out.push_back(static_cast<int32_t>(props.size()));
  out.insert(out.end(), props.begin(), props.end());

  std::vector<Buff::Buff*> buffs;
  if (Buff::BuffBar* bar = fight.buffBar.Get()) buffs = bar->HeldBuffs();
  out.push_back(static_cast<int32_t>(buffs.size()));
  for (const Buff::Buff* b : buffs) out.insert(out.end(), {b->id, b->time, b->NowTime(), FloatBits(b->parameter)});

  // For an open shop this is the memory as it was at the opening, since Apply restores it first
  // and then opens the shop again on top of it.
  const Prop::ShowPropBar::ShopMemory memory =
      !shop ? Prop::ShowPropBar::ShopMemory{} : (panel == Panel::Shop ? shop->MemoryAtOpening() : shop->Memory());
  out.insert(out.end(), memory.minMoney.begin(), memory.minMoney.end());
  out.insert(out.end(), memory.propIDs.begin(), memory.propIDs.end());
  // The offers are kept only as a check: Apply does not lay them out but has them drawn again and
  // compares.
  const std::vector<int> offers = panel == Panel::Turn || !shop ? std::vector<int>{} : shop->OfferIds();
  out.push_back(static_cast<int32_t>(offers.size()));
  out.insert(out.end(), offers.begin(), offers.end());

  // The check must stay the last number, as it covers everything before it.
  out.push_back(Checksum(out, out.size()));
  return out;
}

void RunSnapshot::Write(Panel /*panel*/) {
  // Apply itself shows the controls and opens panels, the very things OnCreate listens for;
  // requests made during that time are ignored.
  if (!_restoring) _wanted = true;
}

void RunSnapshot::WriteNow(Panel panel) {
  const std::vector<int32_t> numbers = Take(panel);
  Engine::KeyValueStore& store = GetGame().Store();
  // A shorter snapshot leaves the tail of a longer earlier one in the store: after 95 numbers,
  // writing 90 leaves the elements 90 to 94 behind. The length keeps Read from reaching them.
  store.SetInt(LengthKey, static_cast<int32_t>(numbers.size()));
  for (size_t i = 0; i < numbers.size(); ++i) store.SetInt(ElementKey + std::to_string(i), numbers[i]);
}

std::vector<int32_t> RunSnapshot::Read() const {
  const Engine::KeyValueStore& store = const_cast<RunSnapshot*>(this)->GetGame().Store();
  const int32_t length = store.GetInt(LengthKey);
  std::vector<int32_t> out;
  // A length outside 1 to 4096 gives an empty list before anything is reserved, and Parse then
  // refuses that list as too short.
  if (length <= 0 || length > 4096) return out;
  out.reserve(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) out.push_back(store.GetInt(ElementKey + std::to_string(i)));
  return out;
}

std::optional<RunSnapshot::Kept> RunSnapshot::Parse(const std::vector<int32_t>& numbers, std::string& why) {
  // The size is tested first because numbers[0] and numbers.back() need a list that is not empty.
  // The version comes before the checksum, so another layout is reported as such and not as
  // damage.
  if (numbers.size() < 12) {
    why = "it is damaged (" + std::to_string(numbers.size()) + " numbers)";
    return std::nullopt;
  }
  if (numbers[0] != Version) {
    why = "it is of another version";
    return std::nullopt;
  }
  if (Checksum(numbers, numbers.size() - 1) != numbers.back()) {
    why = "it is damaged (its check does not add up)";
    return std::nullopt;
  }
  Kept k;
  Cursor c{numbers, 1};
  k.world = c.Next();
  k.level = c.Next();
  // The low half is read in a statement of its own, so that it is surely taken before the high
  // half.
  const int32_t low = c.Next();
  k.seed = Join(low, c.Next());
  const int32_t panel = c.Next();
  // The enum has a fixed underlying type, so any int32_t may be cast to it; the raw number stays
  // in `panel` for the range test at the end.
  k.panel = static_cast<Panel>(panel);
  k.dice = c.Dice();
  k.panelDice = c.Dice();
  k.record.resize(static_cast<size_t>(c.Count()));
  for (int32_t& v : k.record) v = c.Next();
  k.money = c.Next();
  k.attribute = c.Next();
  k.revived = c.Next() != 0;
  k.enemyStands = c.Next() != 0;
  k.maxHp = c.Next();
  k.currentHp = c.Next();
  k.attack = c.Next();
  k.time = c.Next();
  k.nowTime = c.Next();
  k.previousAttack = c.Next();
  k.worldMoney = c.Next();
  k.marker = c.Next();
  for (int p = 0; p < RingSize; ++p) {
    k.levels.push_back(c.Next());
    k.events.push_back(c.Next());
  }
  k.props.resize(static_cast<size_t>(c.Count()));
  for (int& v : k.props) v = c.Next();
  k.buffs.resize(static_cast<size_t>(c.Count()));
  for (Kept::HeldBuff& b : k.buffs) {
    b.id = c.Next();
    b.time = c.Next();
    b.nowTime = c.Next();
    b.parameter = BitsFloat(c.Next());
  }
  for (int& v : k.minMoney) v = c.Next();
  for (int& v : k.propIDs) v = c.Next();
  k.offers.resize(static_cast<size_t>(c.Count()));
  for (int& v : k.offers) v = c.Next();
  // The reads must stop exactly at the check number: in a list of 100, `at` ends at 99. A shorter
  // or longer reading means that a length was wrong. Without a standing enemy only the reward can
  // be open.
  if (c.bad || c.at + 1 != numbers.size() || panel < 0 || panel > 2 || (k.panel != Panel::Reward && !k.enemyStands) ||
      k.record.size() < 5) {
    why = "it is damaged (its numbers do not fit)";
    return std::nullopt;
  }
  why.clear();
  return k;
}

std::string RunSnapshot::WhyNotResumable() const {
  const Engine::KeyValueStore& store = const_cast<RunSnapshot*>(this)->GetGame().Store();
  if (!store.HasKey(LengthKey)) return "there is none";
  std::string why;
  std::optional<Kept> k = Parse(Read(), why);
  if (!k) return why;
  KeepFile& save = KeepFileMgr::Of(const_cast<RunSnapshot*>(this)->GetGame());
  if (k->world != save.GetWorldID() || k->level != save.GetLevel())
    return "it is of world " + std::to_string(k->world) + " level " + std::to_string(k->level) +
           ", the run record of world " + std::to_string(save.GetWorldID()) + " level " +
           std::to_string(save.GetLevel());
  if (k->seed != save.GetRunSeed().value_or(0)) return "it is of a run of another seed";
  // Any key of the record that was written differently since then, even a single prop or grade,
  // makes the two lists unequal and the snapshot is refused.
  if (k->record != RecordOf(save)) return "the run record has changed since it was taken";
  return "";
}

std::vector<int32_t> RunSnapshot::Belonging() const {
  const std::string why = WhyNotResumable();
  if (why.empty()) return Read();
  // Having no snapshot is ordinary and stays out of the log. The text is compared, so it must
  // match the one in WhyNotResumable word for word.
  if (why != "there is none")
    Engine::Log::Warning("RunSnapshot: the kept run is not taken up (" + why + "); the level starts again");
  return {};
}

// This parses the numbers again but does not repeat the comparison with the run record, so `kept`
// has to come from Belonging.
bool RunSnapshot::Resume(const std::vector<int32_t>& kept) {
  std::string why;
  std::optional<Kept> k = Parse(kept, why);
  return k && Apply(*k);
}

bool RunSnapshot::Apply(const Kept& k) {
  const FightContext fight = FightContext::Of(GetScene());
  Player* player = fight.player.Get();
  EnemyBar* enemyBar = fight.enemyBar.Get();
  MoveTable::Rucksack* board = fight.rucksack.Get();
  Prop::ActionPropBar* propBar = fight.actionPropBar.Get();
  Prop::ShowPropBar* shop = fight.showPropBar.Get();
  Buff::BuffBar* buffBar = fight.buffBar.Get();
  LevelMgr* levelMgr = fight.levelMgr.Get();
  // Tested before anything is changed, so a refusal leaves the fight as it was. False is also the
  // ordinary answer for a snapshot at a turn; Resumed() tells the two apart.
  if (!player || !enemyBar || !board || !propBar || !shop || !buffBar || !levelMgr) {
    Engine::Log::Error("RunSnapshot: the fight lacks a manager; the kept run is not taken up");
    return false;
  }

  // Nothing may return between here and the reset near the end: the flag would stay set and every
  // later request to write would be ignored.
  _restoring = true;
  // The fighter first: the attack slots follow a change of the attribute, and the levels kept are
  // put on them after it.
  player->SetStatus(k.money, k.attribute);
  player->isRevive = k.revived;
  std::vector<MoveTable::SlotValue*> values = board->GetAllSlotValue();
  for (size_t p = 0; p < values.size() && p < k.levels.size(); ++p) {
    MoveTable::SlotValue* value = values[p];
    if (!value) continue;
    // Levels only grow in a run, from the record's levels of the level's start. The attack slot's
    // level is set as it stands; the others are raised by what they lack.
    if (dynamic_cast<MoveTable::ConcreteSlotValue::Attack*>(value))
      value->SetLevel(k.levels[p]);
    else if (k.levels[p] > value->nowLevel)
      value->Upgrade(k.levels[p] - value->nowLevel);
    // A value other than an attack slot is never lowered, so one that already stands above its
    // kept level, say at 4 against 3, is reported here.
    if (value->nowLevel != k.levels[p])
      Engine::Log::Warning("RunSnapshot: the value at ring position " + std::to_string(p) + " is at level " +
                           std::to_string(value->nowLevel) + ", kept at " + std::to_string(k.levels[p]));
    if (auto* events = dynamic_cast<MoveTable::ConcreteSlotValue::RandomGameEvent*>(value))
      events->RememberEvent(k.events[p] - 1);
  }

  const std::vector<int> held = propBar->GetHavePropIds();
  std::vector<std::shared_ptr<const Data::PropData>> records = DAO::Dao(GetGame().Assets()).GetPropDataList();
  for (size_t p = 0; p < k.props.size() && p < held.size(); ++p) {
    // A slot that already holds the kept prop is left alone; any other is emptied before it is
    // filled, and 0 means it stays empty. With {2, 0, 5} held and {2, 7, 0} kept, the first slot
    // is untouched, the second receives 7 and the third is cleared.
    if (held[p] == k.props[p]) continue;
    propBar->EmptySlot(static_cast<int>(p));
    if (k.props[p] == 0) continue;
    std::shared_ptr<const Data::PropData> found;
    for (const auto& r : records)
      if (r && r->id == k.props[p] && !found) found = r;
    if (found)
      propBar->SetProp(static_cast<int>(p), found);
    else
      Engine::Log::Warning("RunSnapshot: kept prop " + std::to_string(k.props[p]) +
                           " has no record; its slot stays empty");
  }

  if (Enemy* enemy = enemyBar->GetEnemy(); enemy && k.enemyStands) {
    if (EnemyStatusBar* status = enemy->enemyStatusBar.Get()) {
      if (Status::Blood* blood = status->blood.Get()) {
        // The health is put back twice. With 30 of 100 kept, this sets 30 at once, Blood::OnStart
        // raises it to 100 when the bar starts, and KeptHealth then returns it to 30.
        blood->Init(k.maxHp, k.currentHp);
        blood->ReShow();
        auto* kept = blood->Object().AddComponent<KeptHealth>();
        kept->blood = blood;
        kept->maxHp = k.maxHp;
        kept->currentHp = k.currentHp;
      }
      status->SetAttack(k.attack);
      if (status->attackTimer) status->attackTimer->ResumeTime(k.time, k.nowTime);
    }
  } else if (!k.enemyStands) {
    // The run stood at the reward with its enemy already fallen, so the one in the scene has to
    // go.
    enemyBar->TakeAwayFallenEnemy();
  }
  enemyBar->SetPreviousEnemyAttribute(k.previousAttack);
  levelMgr->WorldMoney(k.worldMoney);
  // The run's world money as the record had it (at the reward it counts the level just won).
  KeepFileMgr::Of(GetGame()).SetFightWorldMoney(k.record[4]);
  if (fight.optionsUIMgr) fight.optionsUIMgr->FlushedFightWorldMoney(k.record[4]);
  board->SetNowPosition(k.marker);
  for (const Kept::HeldBuff& b : k.buffs) {
    buffBar->AddBuff(b.id);
    // The buff is created from its id first and then given its kept numbers, which replace those
    // it was made with; an id that yields no buff is passed over.
    if (Buff::Buff* buff = buffBar->GetBuff(b.id)) {
      buff->time = b.time;
      buff->parameter = b.parameter;
      buff->SetNowTime(b.nowTime);
    }
  }
  Prop::ShowPropBar::ShopMemory memory;
  memory.minMoney = k.minMoney;
  memory.propIDs = k.propIDs;
  shop->Remember(memory);
  Engine::Random& random = GetGame().Rand();
  // Restored after all the steps above, so that any draw they make does not shift the run's next
  // dice.
  random.Restore(k.dice);
  _resumed = true;

  bool tookTheScreen = false;
  if (k.panel == Panel::Reward) {
    // The panel draws from the state it first drew from, not from the one just restored; its own
    // draws should carry the dice forward to k.dice.
    random.Restore(k.panelDice);
    shop->Object().SetActive(true);
    shop->StartReward();
    tookTheScreen = true;
  } else if (k.panel == Panel::Shop) {
    // The shop is part of the move that landed on it: the turn is given and taken at once.
    enemyBar->ShowMoveTableButtonAndActionPropBarAndSlotValueUI();
    PlayerAction action = enemyBar->TryBeginPlayerAction("the shop taken up again");
    enemyBar->HideMoveTableButtonAndActionPropBar();
    // Set only after the turn has been given and taken, so that nothing in those steps can draw
    // between the restored state and the shop's offers.
    random.Restore(k.panelDice);
    shop->Object().SetActive(true);
    shop->PutShopItem(std::move(action));
    tookTheScreen = true;
  }
  _restoring = false;
  // Drawing again from the same state and the same records gives the same offers and ends at the
  // same dice. A difference is only logged: the panel stays open with what it drew now.
  if (tookTheScreen && (shop->OfferIds() != k.offers || random.State() != k.dice))
    Engine::Log::Warning(
        "RunSnapshot: the panel taken up again does not offer what it offered; the game's records "
        "may have changed since");
  return tookTheScreen;
}

}  // namespace Script
