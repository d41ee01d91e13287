/*
 * Draws the walking arrows, level badges and landing marks over the board's ring. OnUpdate creates
 * the objects once, as soon as the ring is complete, then builds a short list each frame of what
 * they depend on and compares it with the list of the last layout. Only a difference leads to
 * Place, which moves, shows or hides the existing objects. Place also sets _markedFrom, from which
 * Marked gives its answer.
 */
#include "Assets/Script/Fight/MoveTable/BoardIntent.h"

#include <string>

#include "Assets/Script/Fight/MoveTable/Rucksack.h"
#include "Assets/Script/Fight/MoveTable/RucksackSlot.h"
#include "Assets/Script/Fight/MoveTable/SlotValue.h"
#include "Assets/Script/Settings/GameSettings.h"
#include "Engine/Game.h"
#include "Engine/Widgets.h"

namespace Script::MoveTable {

namespace {

constexpr float kArrowSize = 20;
const Engine::Color kCount = Engine::Color::FromBytes(180, 255, 246);
const Engine::Color kLevel = Engine::Color::FromBytes(255, 214, 90);

Engine::SceneObject* AddPicture(Engine::SceneObject& parent, const char* name, Engine::Picture picture,
                                Engine::Vec2 size) {
  Engine::SceneObject* o = parent.CreateChild(name);
  o->size = size;
  o->AddComponent<Engine::Image>()->picture = picture;
  return o;
}

// Writes the position only when x or y differs; a change in z alone is not applied.
void MoveTo(Engine::SceneObject* o, Engine::Vec3 at) {
  if (o->localPosition.x != at.x || o->localPosition.y != at.y) o->localPosition = at;
}

}  // namespace

// _markedFrom is -1 while no marks show. The positions wrap round the ring: on a ring of 16, a
// marker at 14 gives 15, 0, 1, 2, 3.
std::vector<int> BoardIntent::Marked() const {
  std::vector<int> marked;
  if (_markedFrom < 0) return marked;
  for (int d = 1; d <= Reach; ++d) marked.push_back((_markedFrom + d) % Rucksack::RingSize);
  return marked;
}

// The range test also covers the time before Build, when there are no badges. A hidden badge
// answers "" because its label may still hold the level of an earlier value.
std::string BoardIntent::LevelShown(int position) const {
  if (position < 0 || position >= static_cast<int>(_levels.size())) return {};
  Engine::SceneObject* badge = _levels[static_cast<size_t>(position)].Get();
  if (!badge || !badge->ActiveSelf()) return {};
  auto* label = badge->Find("Level")->GetComponent<Engine::TextLabel>();
  return label ? label->text : std::string();
}

void BoardIntent::Build() {
  if (!rucksack) return;
  std::vector<RucksackSlot*> ring = rucksack->RingSlots();
  // An incomplete ring leaves _built false, so OnUpdate tries again next frame. Place indexes the
  // ring by position and relies on this test.
  if (ring.size() != static_cast<size_t>(Rucksack::RingSize)) return;
  _built = true;
  for (int p = 0; p < Rucksack::RingSize; ++p) {
    // The way from p to the next position, read from where the layout puts them.
    const int from = Rucksack::CreationIndexOf(p), to = Rucksack::CreationIndexOf((p + 1) % Rucksack::RingSize);
    // Creation indexes run along rows of 7, so % 7 is the column and / 7 the row. From index 6 to
    // index 13, dx is 0 and dy is 1, which picks the down arrow.
    const int dx = to % 7 - from % 7, dy = to / 7 - from / 7;
    const Engine::Picture& picture = dx > 0 ? arrowRight : dx < 0 ? arrowLeft : dy > 0 ? arrowDown : arrowUp;
    _arrows.emplace_back(AddPicture(Object(), "Arrow", picture, {kArrowSize, kArrowSize}));
  }
  for (int p = 0; p < Rucksack::RingSize; ++p) {
    Engine::SceneObject* badge = AddPicture(Object(), "LevelBadge", levelBadge, {24, 18});
    Engine::SceneObject* level = badge->CreateChild("Level");
    level->size = badge->size;
    auto* label = level->AddComponent<Engine::TextLabel>();
    label->fontSize = 14;
    label->color = kLevel;
    // Badges and marks start hidden; Place shows them once it knows their value or that the turn
    // waits.
    badge->SetActive(false);
    _levels.emplace_back(badge);
  }
  for (int d = 1; d <= Reach; ++d) {
    Engine::SceneObject* mark = AddPicture(Object(), "Landing", landing, ring[0]->Object().size);
    Engine::SceneObject* count = mark->CreateChild("Count");
    // Puts the count 15 in from the mark's top left corner: on a mark 100 by 100 that is (-35,
    // -35).
    count->localPosition = {-mark->size.x / 2 + 15, -mark->size.y / 2 + 15, 0};
    count->size = {20, 20};
    auto* label = count->AddComponent<Engine::TextLabel>();
    label->text = std::to_string(d);
    label->fontSize = 17;
    label->color = kCount;
    mark->SetActive(false);
    _marks.emplace_back(mark);
  }
}

// Runs only after Build, with the rucksack set. It can be repeated at will, as it creates nothing
// and writes only what has changed.
void BoardIntent::Place() {
  std::vector<RucksackSlot*> ring = rucksack->RingSlots();
  for (int p = 0; p < Rucksack::RingSize && p < static_cast<int>(_arrows.size()); ++p) {
    Engine::SceneObject* arrow = _arrows[static_cast<size_t>(p)].Get();
    if (!arrow) continue;
    const Engine::Vec3 a = ring[static_cast<size_t>(p)]->Object().WorldPosition();
    const Engine::Vec3 b = ring[static_cast<size_t>((p + 1) % Rucksack::RingSize)]->Object().WorldPosition();
    // The arrow belongs halfway between the two cells. It is a child of this object, so the
    // object's own world position is taken off to get a local one.
    MoveTo(arrow, (a + b) * 0.5f - Object().WorldPosition());
  }
  std::vector<SlotValue*> values = rucksack->GetAllSlotValue();
  for (size_t p = 0; p < _levels.size() && p < values.size() && p < ring.size(); ++p) {
    Engine::SceneObject* badge = _levels[p].Get();
    if (!badge) continue;
    SlotValue* value = values[p];
    // A single picture means the value has no further level, so it gets no badge.
    const bool shown = value && value->PhotoCount() > 1;
    if (badge->ActiveSelf() != shown) badge->SetActive(shown);
    if (!shown) continue;
    const Engine::SceneObject& cell = ring[p]->Object();
    // Canvas y runs down, so adding half the height reaches the cell's lower edge and the 12 lifts
    // the badge back inside: a cell 80 high puts it 28 below the centre.
    MoveTo(badge, cell.WorldPosition() + Engine::Vec3{0, cell.size.y / 2 - 12, 0} - Object().WorldPosition());
    auto* label = badge->Find("Level")->GetComponent<Engine::TextLabel>();
    // nowLevel counts from 0, the badge from 1.
    const std::string text = std::to_string(value->nowLevel + 1);
    if (label->text != text) label->text = text;
  }
  const bool waits = moveButton && moveButton->ActiveInHierarchy() && !rucksack->animating &&
                     Settings::GameSettings::Of(GetGame()).GetLandingMarks();
  _markedFrom = waits ? rucksack->NowPosition() : -1;
  for (int d = 1; d <= Reach && d <= static_cast<int>(_marks.size()); ++d) {
    Engine::SceneObject* mark = _marks[static_cast<size_t>(d - 1)].Get();
    if (!mark) continue;
    if (mark->ActiveSelf() != waits) mark->SetActive(waits);
    if (!waits) continue;
    const int p = (_markedFrom + d) % Rucksack::RingSize;
    MoveTo(mark, ring[static_cast<size_t>(p)]->Object().WorldPosition() - Object().WorldPosition());
  }
}

void BoardIntent::OnUpdate(float) {
  if (!rucksack) return;
  if (!_built) Build();
  if (!_built) return;
  // The ring stands still: lay out again only when what the marks and badges show has changed
  // (world positions are dear, and the simulator steps this every frame).
  const bool waits = moveButton && moveButton->ActiveInHierarchy() && !rucksack->animating &&
                     Settings::GameSettings::Of(GetGame()).GetLandingMarks();
  std::vector<intptr_t>& now = _seen;  // kept: no list made every frame
  now.clear();
  now.push_back(waits ? rucksack->NowPosition() : -1);
  for (size_t i = 0; i < rucksack->SlotCount(); ++i) {
    SlotValue* value = rucksack->SlotValueAt(i);
    // The pointer is only compared, never followed: it reveals a slot whose value was replaced by
    // another of the same level.
    now.push_back(reinterpret_cast<intptr_t>(value));
    now.push_back(value ? value->nowLevel : 0);
  }
  // _shown starts empty while this list has at least one entry, so the first frame after Build
  // always lays out.
  if (now == _shown) return;
  // `now` refers to _seen, so the swap keeps the new list as _shown and leaves the old one's
  // storage for the next frame.
  std::swap(_shown, now);
  Place();
}

}  // namespace Script::MoveTable
