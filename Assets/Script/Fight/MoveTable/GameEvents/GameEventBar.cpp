#include "Assets/Script/Fight/MoveTable/GameEvents/GameEventBar.h"

#include "Assets/Script/Fight/DAO/MakerChecks.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddBuffTime.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddEnemyAttack.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddMoneyByAttribute.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddMoneyByMultiplication.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/AddPlayerAttribute.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/DestroyActionProp.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/RandomGetActionProp.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/RecoverEnemyHp.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/ReduceEnemyHp.h"
#include "Assets/Script/Fight/MoveTable/GameEvents/ConcreteGameEvent/ReducePlayerHurt.h"
#include "Assets/Script/Fight/Prop/PropPool.h"
#include "Assets/Script/Fight/Tool/KindMakers.h"
#include "Engine/Game.h"
#include "Engine/Log.h"

namespace Script::MoveTable::GameEvents {

namespace {

using Maker = std::unique_ptr<GameEvent> (*)();

template <class Kind>
std::unique_ptr<GameEvent> Make() {
  return std::make_unique<Kind>();
}

// How each described kind is made, by the names of the board event kind table. One list in one
// place, as for the slot values: kinds registering themselves from their own files would be
// dropped by the linker from the static library.
const Tool::KindMakers<Data::GameEventData, Maker>& Makers() {
  namespace K = ConcreteGameEvent;
  static const Tool::KindMakers<Data::GameEventData, Maker> makers(
      Data::GameEventKinds::Table(), {
                                         {"AddBuffTime", &Make<K::AddBuffTime>},
                                         {"AddEnemyAttack", &Make<K::AddEnemyAttack>},
                                         {"AddMoneyByAttribute", &Make<K::AddMoneyByAttribute>},
                                         {"AddMoneyByMultiplication", &Make<K::AddMoneyByMultiplication>},
                                         {"AddPlayerAttribute", &Make<K::AddPlayerAttribute>},
                                         {"DestroyActionProp", &Make<K::DestroyActionProp>},
                                         {"RandomGetActionProp", &Make<K::RandomGetActionProp>},
                                         {"RecoverEnemyHp", &Make<K::RecoverEnemyHp>},
                                         {"ReduceEnemyHp", &Make<K::ReduceEnemyHp>},
                                         {"ReducePlayerHurt", &Make<K::ReducePlayerHurt>},
                                     });
  return makers;
}

}  // namespace

GameEventBar::GameEventBar() = default;
GameEventBar::~GameEventBar() = default;

std::string GameEventBar::KindsMismatch() { return Makers().Mismatch(); }

namespace {
// The data check asks every family of kinds whether its makers and its table agree.
const bool RegisteredForTheDataCheck = DAO::RegisterMakerCheck(&GameEventBar::KindsMismatch);
}  // namespace

void GameEventBar::OnCreate() {
  {
    const FightContext fight = FightContext::Of(GetScene());
    Adopt(buffBar, fight.buffBar);
    Adopt(actionPropBar, fight.actionPropBar);
    Adopt(enemyBar, fight.enemyBar);
    Adopt(player, fight.player);
  }
  _dao = std::make_unique<DAO::Dao>(GetGame().Assets());
  Init();
  propPool = std::make_unique<PropPool>(_dao->GetPropDataList(), GetGame().Rand());
}

FightContext GameEventBar::Context() {
  FightContext fight = FightContext::Of(GetScene());
  fight.gameEventBar = this;
  fight.player = player;
  fight.enemyBar = enemyBar;
  fight.buffBar = buffBar;
  fight.actionPropBar = actionPropBar;
  return fight;
}

void GameEventBar::Init() {
  const FightContext fight = Context();
  GameEventList.clear();
  if (!_dao) _dao = std::make_unique<DAO::Dao>(GetGame().Assets());
  for (auto& record : _dao->GetGameEventData()) {
    if (!record) continue;
    // The reader refuses a record of an unknown kind, so this only misses a kind without a maker,
    // which the data check reports; the record is left out rather than guessed at.
    const Maker* maker = Makers().Find(record->script);
    if (!maker) {
      Engine::Log::Error("GameEventBar: event record id " + std::to_string(record->id) + " names \"" + record->script +
                         "\", which no board event is made as; it is left out");
      continue;
    }
    std::unique_ptr<GameEvent> event = (*maker)();
    event->Init(record, fight);
    GameEventList.push_back(std::move(event));
  }
}

GameEvent* GameEventBar::Effect() { return Effect(PlayerAction()); }

GameEvent* GameEventBar::Effect(const PlayerAction& action) {
  if (GameEventList.empty()) {
    Engine::Log::Info("GameEventBar: no board event to draw; the random-event slot does nothing");
    return nullptr;
  }
  int count = static_cast<int>(GameEventList.size());
  int i = GetGame().Rand().Range(0, count);
  GameEvent* chosen = GameEventList[static_cast<size_t>(i)].get();
  chosen->Effect(action);
  return chosen;
}

}  // namespace Script::MoveTable::GameEvents
