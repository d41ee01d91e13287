#include "Assets/Script/Fight/Feedback/FloatingNumbers.h"

#include <algorithm>
#include <cstdlib>

#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/Enemy.h"
#include "Assets/Script/Fight/Enemy/EnemyBar.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/FightContext.h"
#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Fight/Player.h"
#include "Assets/Script/Fight/Status/Blood.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Engine/Canvas.h"
#include "Engine/Game.h"
#include "Engine/Scene.h"
#include "Engine/Widgets.h"

namespace Script::Feedback {

namespace {

const Engine::Color kDamage = Engine::Color::FromBytes(255, 96, 80);
const Engine::Color kHeal = Engine::Color::FromBytes(120, 236, 140);
const Engine::Color kMoney = Engine::Color::FromBytes(255, 214, 90);
const Engine::Color kSpent = Engine::Color::FromBytes(200, 206, 226);
const Engine::Color kEnemyAttack = Engine::Color::FromBytes(255, 150, 120);
const Engine::Color kDelay = Engine::Color::FromBytes(255, 225, 140);
const Engine::Color kBeaten = Engine::Color::FromBytes(255, 72, 60);

// The text of a float with a dark copy a little below and right of it: readable over the moon,
// a bright sky or a panel alike. The text is the child "Text" (the shadow is drawn first).
void AddText(Engine::SceneObject* o, const std::string& text, Engine::Color color, float size) {
  const float off = std::max(2.0f, size / 14);
  for (bool shadow : {true, false}) {
    Engine::SceneObject* t = o->CreateChild(shadow ? "Shadow" : "Text");
    t->size = o->size;
    if (shadow) t->localPosition = {off, off, 0};
    auto* label = t->AddComponent<Engine::TextLabel>();
    label->text = text;
    label->fontSize = size;
    label->color = shadow ? Engine::Color{0.03f, 0.04f, 0.1f, 0.85f} : color;
  }
}

std::string Signed(int change) { return (change > 0 ? "+" : "") + std::to_string(change); }

}  // namespace

std::vector<std::string> FloatingNumbers::Shown() const {
  std::vector<std::string> texts;
  for (const Float& f : _floats)
    if (Engine::SceneObject* o = f.object.Get()) {
      if (Engine::SceneObject* text = o->Find("Text"))
        if (auto* label = text->GetComponent<Engine::TextLabel>()) texts.push_back(label->text);
    }
  return texts;
}

void FloatingNumbers::OnStart() {
  const FightContext fight = FightContext::Of(GetScene());
  Adopt(player, fight.player);
  Adopt(enemyBar, fight.enemyBar);
  Adopt(rucksack, fight.rucksack);
  // Nothing draws the frames (a headless run): no floats, and no per-frame look at the numbers.
  // The base's per-frame callback is what tells the frame loop to pass a component over.
  if (!GetGame().Draws()) Component::OnUpdate(0);
}

void FloatingNumbers::OnUpdate(float deltaTime) {
  Step(deltaTime);
  Watch();
  CountUp(deltaTime);
}

void FloatingNumbers::Watch() {
  if (!player) return;
  const int money = player->Money(), attribute = player->Attribute();
  if (_known) {
    if (money != _money) Spawn(moneyAt, Signed(money - _money), money > _money ? kMoney : kSpent, 28);
    if (money > _money) {
      if (coinSound) coinSound->Play();
      _countFrom = _counting ? _shownMoney : _money;
      _countAge = 0;
      _counting = true;
    } else if (money < _money) {
      _counting = false;  // a price paid shows at once (the player's label has it already)
    }
    if (attribute != _attribute && player->fighter)
      Spawn(Engine::Canvas::FromWorld(player->fighter->WorldPosition() + Engine::Vec3{0, 1.9f, 0}),
            Signed(attribute - _attribute), attribute > _attribute ? kHeal : kDamage, 34);
  }
  _money = money;
  _attribute = attribute;
  WatchEnemy();
  WatchSlots();
  _known = true;
}

void FloatingNumbers::CountUp(float deltaTime) {
  if (!_counting || !player) return;
  _countAge += deltaTime;
  const float t = std::min(_countAge / countSeconds, 1.0f);
  const int to = player->Money();
  _shownMoney = _countFrom + static_cast<int>(static_cast<float>(to - _countFrom) * t);
  if (t >= 1) {
    _shownMoney = to;
    _counting = false;
  }
  if (moneyLabel) moneyLabel->ShowText(_shownMoney);
}

void FloatingNumbers::WatchEnemy() {
  Enemy* enemy = enemyBar ? enemyBar->GetEnemy() : nullptr;
  EnemyStatusBar* bar = enemy ? enemy->enemyStatusBar.Get() : nullptr;
  if (_enemy.present && !_enemy.enemy) {
    // The one watched was destroyed: it died (the next one only comes after the reward).
    if (_known) {
      Beaten(_enemy.at);
      if (killSound) killSound->Play();
    }
    _enemy = {};
  }
  if (enemy != _enemy.enemy.Get()) {
    _enemy = {};
    _enemy.enemy = enemy;
    _enemy.present = enemy != nullptr;
    if (!bar) return;
    _enemy.hp = bar->blood ? bar->blood->GetCurrentHp() : 0;
    _enemy.attack = bar->attack;
    _enemy.timer = bar->attackTimer ? bar->attackTimer->NowTime() : 0;
    _enemy.at = Engine::Canvas::FromWorld(enemy->Object().WorldPosition() + Engine::Vec3{0, 0.9f, 0});
    return;
  }
  if (!enemy || !bar) return;
  _enemy.at = Engine::Canvas::FromWorld(enemy->Object().WorldPosition() + Engine::Vec3{0, 0.9f, 0});
  const int hp = bar->blood ? bar->blood->GetCurrentHp() : _enemy.hp;
  if (hp != _enemy.hp) Spawn(_enemy.at, Signed(hp - _enemy.hp), hp < _enemy.hp ? kDamage : kHeal, 40);
  const Engine::Vec3 barAt = bar->Object().WorldPosition();
  if (bar->attack != _enemy.attack)
    Spawn(Engine::Canvas::FromWorld(barAt + Engine::Vec3{-0.45f, -1.6f, 0}), Signed(bar->attack - _enemy.attack),
          kEnemyAttack, 26);
  const int timer = bar->attackTimer ? bar->attackTimer->NowTime() : _enemy.timer;
  // The countdown drops by one every round by itself and starts again at its full count once it
  // has run out (the enemy strikes); only a delay is worth a float.
  const bool restarted = bar->attackTimer && timer == bar->attackTimer->time && _enemy.timer <= 1;
  if (timer > _enemy.timer && !restarted)
    Spawn(Engine::Canvas::FromWorld(barAt + Engine::Vec3{0.45f, -1.6f, 0}), Signed(timer - _enemy.timer), kDelay, 26);
  _enemy.hp = hp;
  _enemy.attack = bar->attack;
  _enemy.timer = timer;
}

void FloatingNumbers::WatchSlots() {
  if (!rucksack) return;
  const size_t count = rucksack->SlotCount();
  if (_slots.size() != count) _slots.assign(count, {});
  for (size_t i = 0; i < count; ++i) {
    SlotWatch& w = _slots[i];
    MoveTable::SlotValue* v = rucksack->SlotValueAt(i);
    if (!v) {
      w = {};
      continue;
    }
    if (w.value == v && _known && v->nowLevel > w.level)
      Spawn(v->Object().WorldPosition() + Engine::Vec3{0, -10, 0}, UpgradedText, kMoney, 22);
    w.value = v;
    w.level = v->nowLevel;
  }
}

void FloatingNumbers::Spawn(Engine::Vec3 at, const std::string& text, Engine::Color color, float size) {
  if (_floats.size() >= most) return;
  at.x = std::clamp(at.x, 60.0f, Engine::Canvas::kWidth - 60);  // kept on the screen
  Engine::SceneObject* o = Object().CreateChild("Float");
  o->localPosition = at;
  o->size = {200, size * 1.4f};
  o->AddComponent<Engine::OpacityGroup>();
  AddText(o, text, color, size);
  _floats.push_back({o, at, 0, false, Settings::GameSettings::Of(GetGame()).GetReducedMotion()});
}

void FloatingNumbers::Beaten(Engine::Vec3 at) {
  if (_floats.size() >= most) return;
  at.x = std::clamp(at.x, 130.0f, Engine::Canvas::kWidth - 130);  // the whole burst on the screen
  Engine::SceneObject* parent = &Object();
  Engine::Vec3 local = at;
  int index = -1;
  if (Engine::SceneObject* panel = beatenBehind.Get()) {
    if (panel->ActiveInHierarchy()) {
      parent = panel;  // first of its children: over the dimming, under the panel itself
      local = at - panel->localPosition;
      index = 0;
    } else if (panel->Parent()) {
      parent = panel->Parent();
      index = panel->SiblingIndex();
    }
  }
  Engine::SceneObject* o = parent->CreateChild("Beaten");
  if (index >= 0) o->SetSiblingIndex(index);
  o->localPosition = local;
  o->size = {240, 64};
  // With reduced motion the words alone, still.
  const bool still = Settings::GameSettings::Of(GetGame()).GetReducedMotion();
  if (burst && !still) {
    Engine::SceneObject* b = o->CreateChild("Burst");
    b->size = {170, 170};
    b->AddComponent<Engine::Image>()->picture = burst;
  }
  o->AddComponent<Engine::OpacityGroup>();
  AddText(o, BeatenText, kBeaten, 44);
  _floats.push_back({o, local, 0, !still, still});
}

void FloatingNumbers::Step(float deltaTime) {
  // A beaten enemy's burst holds a little longer than a number.
  for (Float& f : _floats) {
    f.age += deltaTime;
    Engine::SceneObject* o = f.object.Get();
    if (!o) continue;
    const float life = f.grows ? seconds * 1.3f : seconds;
    const float t = std::min(f.age / life, 1.0f);
    if (!f.still) o->localPosition = f.from + Engine::Vec3{0, -rise * (f.grows ? 0.4f : 1.0f) * t, 0};
    if (f.grows) {
      const float s = 0.6f + 0.6f * std::min(t * 3, 1.0f);
      o->localScale = {s, s, 1};
    }
    if (auto* fade = o->GetComponent<Engine::OpacityGroup>()) fade->alpha = t < 0.55f ? 1 : 1 - (t - 0.55f) / 0.45f;
    if (f.age >= life) GetScene().Destroy(o);
  }
  std::erase_if(_floats, [](const Float& f) { return !f.object; });
}

}  // namespace Script::Feedback
