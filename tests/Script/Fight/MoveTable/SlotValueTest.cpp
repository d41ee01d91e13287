/*
 * Builds slot values from records and compares them with the data they came from, then follows
 * them through level changes and long presses. The factory tests go from a record through
 * CreateSlotValue to the new value's type, texts, lists and picture. The level tests drive such
 * values directly with Upgrade, SetLevel or UpgradeByPlayerAttribute, without placing them on the
 * board, and read back level, parameter, price and picture. The long press tests do place a value
 * on the board and advance the runner, because the panel depends on how much time passes between
 * press and release.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "Assets/Script/Fight/MoveTable/CanUpgradeSlotValue.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Add.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyAttackTime.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddEnemyHp.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/AddMoney.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Attack.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Move.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Multiplication.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomGameEvent.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/RandomMove.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Shop.h"
#include "Assets/Script/Fight/MoveTable/ConcreteSlotValue/Transmit.h"
#include "tests/Script/Fight/MoveTable/BoardFixture.h"

namespace BoardTest {
namespace {

namespace K = Script::MoveTable::ConcreteSlotValue;
using Script::MoveTable::CanUpgradeSlotValue;
using Script::MoveTable::SlotValue;
using Script::MoveTable::SlotValueFactory;
using Script::MoveTable::SlotValueType;

// Order matters: the list is compared element by element with KindNames(), which reports the kinds
// alphabetically. A new kind has to be inserted at its sorted place.
const char* const AllKinds[] = {"Add",  "AddEnemyAttack", "AddEnemyAttackTime", "AddEnemyHp", "AddMoney", "Attack",
                                "Move", "Multiplication", "RandomGameEvent",    "RandomMove", "Shop",     "Transmit"};

TEST(SlotValueFactoryTest, KnowsTheTwelveKindsByName) {
  std::vector<std::string> names(std::begin(AllKinds), std::end(AllKinds));
  EXPECT_EQ(SlotValueFactory::KindNames(), names);
  for (const char* kind : AllKinds) {
    EXPECT_TRUE(SlotValueFactory::HasKind(kind)) << kind;
    // A kind is accepted both bare and behind the factory's Path prefix, so records may use either
    // form.
    EXPECT_TRUE(SlotValueFactory::HasKind(std::string(SlotValueFactory::Path) + kind)) << kind;
  }
  // Matching is exact: an empty name, a different case, a trailing space or a prefix other than
  // Path must each miss.
  for (const char* name : {"", "add", "AddBuffTime", "ReduceEnemyHp", "Script.MoveTable.Add", "Add "})
    EXPECT_FALSE(SlotValueFactory::HasKind(name)) << '"' << name << '"';
}

// Each row pairs a kind name with the exact class and slot type expected from it, so a name wired
// to the wrong class shows up even when the two classes share a base.
TEST(SlotValueFactoryTest, MakesTheNamedKindFromTheRecord) {
  struct Case {
    const char* kind;
    // A reference, because type_info cannot be copied; the object typeid refers to lives until the
    // program ends, so keeping the reference is fine.
    const std::type_info& type;
    SlotValueType slotType;
  };
  const Case cases[] = {
      {"Add", typeid(K::Add), SlotValueType::CanUpgrade},
      {"AddEnemyAttack", typeid(K::AddEnemyAttack), SlotValueType::Common},
      {"AddEnemyAttackTime", typeid(K::AddEnemyAttackTime), SlotValueType::CanUpgrade},
      {"AddEnemyHp", typeid(K::AddEnemyHp), SlotValueType::Common},
      {"AddMoney", typeid(K::AddMoney), SlotValueType::Common},
      {"Attack", typeid(K::Attack), SlotValueType::Common},
      {"Move", typeid(K::Move), SlotValueType::Common},
      {"Multiplication", typeid(K::Multiplication), SlotValueType::CanUpgrade},
      {"RandomGameEvent", typeid(K::RandomGameEvent), SlotValueType::Common},
      {"RandomMove", typeid(K::RandomMove), SlotValueType::Common},
      {"Shop", typeid(K::Shop), SlotValueType::Common},
      {"Transmit", typeid(K::Transmit), SlotValueType::Common},
  };
  BoardFixture f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Record r = MakeRecord(c.kind, 7, 3, {1.0f, 2.0f, 3.0f}, {4, 5});
    SlotValue* v = f.factory.CreateSlotValue(r);
    // Has to stop the test here: applying typeid to a dereferenced null pointer on the next line
    // would throw std::bad_typeid.
    ASSERT_NE(v, nullptr);
    // SlotValue is polymorphic, so typeid yields the class really created. Unlike dynamic_cast,
    // the comparison also rejects a class derived from the expected one.
    EXPECT_EQ(typeid(*v), c.type);
    EXPECT_EQ(v->slotType, c.slotType);
    EXPECT_EQ(v->id, 7);
    EXPECT_EQ(v->Object().name, r->name);
    EXPECT_EQ(v->explain, r->explain);
    EXPECT_EQ(v->nowLevel, 0);
    ASSERT_TRUE(v->slotValueImage);
    // The image must sit on the value's own object, not on a child, so moving or hiding the object
    // takes the picture with it.
    EXPECT_EQ(&v->slotValueImage->Object(), &v->Object());
    EXPECT_EQ(v->slotValueImage->picture, r->photo[0]);
    EXPECT_EQ(v->Object().Parent(), nullptr);  // the board places it
  }
}

// Compares addresses, not contents: both values must point into the record itself. A change to a
// record's list is therefore seen by every value made from it, and equal copies would fail here.
TEST(SlotValueFactoryTest, ValuesOfOneRecordShareItsLists) {
  BoardFixture f;
  Record r = MakeRecord("Multiplication", 4, 3, {1.2f, 1.5f, 2.0f}, {10, 20});
  SlotValue* a = f.factory.CreateSlotValue(r);
  SlotValue* b = f.factory.CreateSlotValue(r);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->propParameter.get(), &r->parameterList);
  EXPECT_EQ(b->propParameter.get(), &r->parameterList);
  EXPECT_EQ(a->moneyParameter.get(), &r->moneyParameterList);
  EXPECT_EQ(b->moneyParameter.get(), &r->moneyParameterList);
  EXPECT_EQ(a->photos.get(), &r->photo);
  EXPECT_EQ(b->photos.get(), &r->photo);
}

// Each broken record has its own id, and the error text must carry both the offending field and
// that id, so whoever edits the data can find the record.
TEST(SlotValueFactoryTest, RefusesARecordWithoutKindOrPictures) {
  BoardFixture f;
  struct Case {
    Record record;
    const char* field;
  };
  const Case cases[] = {
      {MakeRecord("Teleport", 41, 1, {}, {}, "Bad kind"), "\"effect\""},
      {MakeRecord("", 42, 1, {}, {}, "No kind"), "\"effect\""},
      {MakeRecord("Add", 43, 0, {}, {}, "No picture"), "\"photo\""},
  };
  for (const Case& c : cases) {
    try {
      f.factory.CreateSlotValue(c.record);
      // Reached only when no exception was thrown. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << c.record->name << " was accepted";
    } catch (const Engine::RecordError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(c.field), std::string::npos) << what;
      EXPECT_NE(what.find("id " + std::to_string(c.record->id)), std::string::npos) << what;
    }
  }
  // A null record is kept out of the table because the loop reads the record's name and id for its
  // messages.
  EXPECT_THROW(f.factory.CreateSlotValue(nullptr), Engine::RecordError);
}

TEST(SlotValueFactoryTest, MakesValuesFromLoadedRecords) {
  // Records read from files go through the same path as the shipped ones.
  BoardFixture f;
  // The overlay must be added before the loads below, which find the BoardTest records through it.
  // The path is joined by literal concatenation, so the macro has to expand to a string literal.
  f.t.assets.AddRecordOverlay(RINGFIGHT_TEST_DATA "/Script/Fight/MoveTable");
  auto r = f.t.assets.Load<Data::RucksackSlotValueData>("BoardTest/multiplication_three");
  ASSERT_NE(r, nullptr);
  // The cast gives null for any other kind, so the assertion after it covers a wrong class as well
  // as a missing value.
  auto* v = dynamic_cast<K::Multiplication*>(f.factory.CreateSlotValue(r));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->PhotoCount(), 3);
  EXPECT_FLOAT_EQ(v->GetNowParameter(), 1.2f);
  EXPECT_EQ(v->GetNowMoney(), 10);
  // An unknown kind is already refused while loading, before the factory is asked for a value.
  EXPECT_THROW(f.t.assets.Load<Data::RucksackSlotValueData>("BoardTest/unknown_kind"), Engine::RecordError);
}

// Upgrade is all or nothing, for the three kinds that grow by level.
TEST(SlotValueLevelTest, UpgradePastTheLastLevelChangesNothing) {
  BoardFixture f;
  for (const char* kind : {"Add", "AddEnemyAttackTime", "Multiplication"}) {
    SCOPED_TRACE(kind);
    Record r = MakeRecord(kind, 1, 3, {1, 2, 3}, {5, 6});
    // The cast is unchecked, so only kinds deriving from CanUpgradeSlotValue may be listed in this
    // loop.
    auto* v = static_cast<CanUpgradeSlotValue*>(f.factory.CreateSlotValue(r));
    // Three pictures mean levels 0 to 2. Three steps from level 0 would end at 3, so the call is
    // dropped whole instead of being cut down to the two steps that would fit.
    v->Upgrade(3);
    EXPECT_EQ(v->nowLevel, 0);
    EXPECT_EQ(v->slotValueImage->picture, r->photo[0]);
    v->Upgrade(1);
    EXPECT_EQ(v->nowLevel, 1);
    EXPECT_FALSE(v->IsMax());
    v->Upgrade(1);
    EXPECT_EQ(v->nowLevel, 2);
    EXPECT_TRUE(v->IsMax());
    EXPECT_EQ(v->slotValueImage->picture, r->photo[2]);
    float given = v->GetNowParameter();
    v->Upgrade(1);
    EXPECT_EQ(v->nowLevel, 2);
    EXPECT_EQ(v->slotValueImage->picture, r->photo[2]);
    EXPECT_EQ(v->GetNowParameter(), given);

    // A second value takes both steps in one call and must end where the first one did, on the
    // last level with the last picture.
    auto* w = static_cast<CanUpgradeSlotValue*>(f.factory.CreateSlotValue(r));
    w->Upgrade(2);
    EXPECT_EQ(w->nowLevel, 2);
    EXPECT_EQ(w->slotValueImage->picture, r->photo[2]);
    EXPECT_EQ(w->GetNowSprite(), r->photo[2]);
  }
}

TEST(SlotValueLevelTest, KindsThatDoNotGrowKeepLevelZero) {
  BoardFixture f;
  for (const char* kind : {"AddEnemyAttack", "AddEnemyHp", "AddMoney", "Move", "RandomGameEvent", "RandomMove", "Shop",
                           "Transmit", "Attack"}) {
    SCOPED_TRACE(kind);
    // Four pictures leave room to grow, so a level that stays at 0 is due to the kind and not to a
    // lack of pictures.
    Record r = MakeRecord(kind, 1, 4, {1.0f});
    SlotValue* v = f.factory.CreateSlotValue(r);
    v->Upgrade(1);
    EXPECT_EQ(v->nowLevel, 0);
    // Attack ignores Upgrade like the others here but does accept SetLevel, which has its own test
    // below.
    if (std::string(kind) != "Attack") {
      v->SetLevel(3);
      EXPECT_EQ(v->nowLevel, 0);
    }
    EXPECT_EQ(v->slotValueImage->picture, r->photo[0]);
  }
}

TEST(SlotValueLevelTest, AddDoublesWhatItGivesAndItsPrice) {
  struct Row {
    int level;
    int gives;
    int price;
  };
  // What it gives is 2 to the power of level + 1, and the price is twice that minus 2: at level 3
  // it gives 16 and costs 2 * 16 - 2 = 30.
  const Row rows[] = {{0, 2, 2}, {1, 4, 6}, {2, 8, 14}, {3, 16, 30}, {4, 32, 62}};
  BoardFixture f;
  Record r = MakeRecord("Add", 1, 5);
  for (const Row& row : rows) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    // Upgrading one level at a time and restoring a saved level in one call agree.
    auto* stepped = static_cast<K::Add*>(f.factory.CreateSlotValue(r));
    for (int i = 0; i < row.level; ++i) stepped->Upgrade(1);
    auto* restored = static_cast<K::Add*>(f.factory.CreateSlotValue(r));
    restored->SetLevel(row.level);
    for (K::Add* v : {stepped, restored}) {
      EXPECT_EQ(v->nowLevel, row.level);
      EXPECT_EQ(v->GetNowParameter(), static_cast<float>(row.gives));
      // At level 4 this expects 64 although the record has no sixth picture: the next parameter is
      // computed from the level and is not limited by the last one.
      EXPECT_EQ(v->GetNextParameter(), static_cast<float>(row.gives * 2));
      EXPECT_EQ(v->GetNowMoney(), row.price);
      EXPECT_EQ(v->slotValueImage->picture, r->photo[static_cast<size_t>(row.level)]);
    }
  }
}

TEST(SlotValueLevelTest, ListKindsReadTheirLevelEntries) {
  BoardFixture f;
  // Three parameters but two prices: a price belongs to the step up from its level, so the last
  // level has none.
  Record time = MakeRecord("AddEnemyAttackTime", 5, 3, {1.9f, 2.5f, 3.0f}, {10, 30});
  Record mul = MakeRecord("Multiplication", 4, 3, {1.2f, 1.5f, 2.0f}, {20, 50});
  auto* t = static_cast<CanUpgradeSlotValue*>(f.factory.CreateSlotValue(time));
  auto* m = static_cast<CanUpgradeSlotValue*>(f.factory.CreateSlotValue(mul));
  // The parameter is truncated, not rounded: 1.9 reads as 1 and the next level's 2.5 as 2.
  // Multiplication keeps its fraction.
  EXPECT_EQ(t->GetNowParameter(), 1.0f);  // whole rounds
  EXPECT_EQ(t->GetNextParameter(), 2.0f);
  EXPECT_EQ(t->GetNowMoney(), 10);
  EXPECT_FLOAT_EQ(m->GetNowParameter(), 1.2f);
  EXPECT_FLOAT_EQ(m->GetNextParameter(), 1.5f);
  EXPECT_EQ(m->GetNowMoney(), 20);
  t->SetLevel(1);
  m->SetLevel(1);
  EXPECT_EQ(t->GetNowParameter(), 2.0f);
  EXPECT_EQ(t->GetNowMoney(), 30);
  EXPECT_FLOAT_EQ(m->GetNowParameter(), 1.5f);
  EXPECT_EQ(m->GetNowMoney(), 50);
}

// Attributes up to 16 give level 0 and each doubling of that bound adds one: 17 to 32 is level 1,
// 33 to 64 level 2, and so on. The rows sit on both sides of each bound, and negative attributes
// count as level 0.
TEST(SlotValueLevelTest, AttackLevelFollowsTheDoublingsOfTheAttribute) {
  BoardFixture f;
  Record many = MakeRecord("Attack", 2, 12);
  const std::pair<int, int> table[] = {{-3, 0}, {0, 0},  {1, 0},   {16, 0},  {17, 1},  {32, 1},  {33, 2},
                                       {64, 2}, {65, 3}, {128, 3}, {129, 4}, {256, 4}, {257, 5}, {512, 5}};
  for (auto [attribute, level] : table) {
    // A fresh value for each row, since the level does not fall again and a reused one would carry
    // over the result of earlier rows.
    SlotValue* v = f.factory.CreateSlotValue(many);
    v->UpgradeByPlayerAttribute(attribute);
    EXPECT_EQ(v->nowLevel, level) << "attribute " << attribute;
    EXPECT_EQ(v->slotValueImage->picture, many->photo[static_cast<size_t>(level)]) << "attribute " << attribute;
  }

  // Four pictures: capped at the last, and the level never falls.
  Record four = MakeRecord("Attack", 2, 4);
  SlotValue* v = f.factory.CreateSlotValue(four);
  // 300 lies between 257 and 512 and would be level 5, but four pictures cap it at 3. The 20 after
  // it would be level 1 and leaves the 3 in place.
  const std::pair<int, int> sequence[] = {{16, 0}, {17, 1}, {300, 3}, {20, 3}};
  for (auto [attribute, level] : sequence) {
    v->UpgradeByPlayerAttribute(attribute);
    EXPECT_EQ(v->nowLevel, level) << "attribute " << attribute;
  }
  EXPECT_EQ(v->slotValueImage->picture, four->photo[3]);
}

TEST(SlotValueLevelTest, AttackSetLevelTakesTheSavedLevelDirectly) {
  BoardFixture f;
  Record r = MakeRecord("Attack", 2, 4);
  SlotValue* v = f.factory.CreateSlotValue(r);
  // No attribute has been given at this point, so the level can only come from the call itself.
  v->SetLevel(2);
  EXPECT_EQ(v->nowLevel, 2);
  EXPECT_EQ(v->slotValueImage->picture, r->photo[2]);
  v->SetLevel(9);  // a damaged save: ignored
  EXPECT_EQ(v->nowLevel, 2);
  v->UpgradeByPlayerAttribute(20);  // level 1 from the attribute: below the saved level
  EXPECT_EQ(v->nowLevel, 2);
}

// A press on a slot value shows its explanation only when held for 0.5 seconds.
TEST(SlotValueLongPressTest, OnlyALongPressShowsTheExplanation) {
  struct Case {
    double hold;
    bool shown;
  };
  const Case cases[] = {{0.3, false}, {0.4375, false}, {0.5, true}, {1.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.hold) + " s");
    BoardFixture f;
    f.Fill({MakeRecord("AddMoney", 3, 1, {1.0f}, {}, "PressMe")});
    f.t.runner.Step();
    f.t.runner.Press("PressMe");
    int shownFrames = 0;
    // Hold time is turned into whole frames, and the division truncates, so a case is held for no
    // longer than its stated time.
    int frames = static_cast<int>(c.hold / BoardFixture::FrameTime);
    for (int i = 0; i < frames; ++i) {
      f.t.runner.Step();
      if (f.explainPanel->ActiveSelf()) ++shownFrames;
    }
    // Must be read before the release, which hides the panel again.
    EXPECT_EQ(f.explainPanel->ActiveSelf(), c.shown);
    if (c.shown) {
      EXPECT_EQ(f.explainText->text, "explain of PressMe");
      // Shown at 0.5 s and kept until the release.
      EXPECT_EQ(shownFrames, frames - static_cast<int>(0.5 / BoardFixture::FrameTime) + 1);
    }
    f.t.runner.Release("PressMe");
    f.t.runner.Step();
    EXPECT_FALSE(f.explainPanel->ActiveSelf());
    // A tap has no other effect.
    EXPECT_FALSE(f.board->animating);
    EXPECT_EQ(f.player->Money(), 0);
  }
}

TEST(SlotValueLongPressTest, ThePanelOpensOncePerPress) {
  BoardFixture f;
  f.Fill({MakeRecord("AddMoney", 3, 1, {1.0f}, {}, "PressMe")});
  f.t.runner.Step();
  f.t.runner.Press("PressMe");
  f.t.runner.RunFor(0.5);
  ASSERT_TRUE(f.explainPanel->ActiveSelf());
  // Hides the panel while the press is still held. Another second of holding must not bring it
  // back, although that is twice the time needed to open it.
  f.board->HideSlotValueExplainUI();
  f.t.runner.RunFor(1.0);
  EXPECT_FALSE(f.explainPanel->ActiveSelf());
  f.t.runner.Release("PressMe");
  f.t.runner.Step();
  // The next press times afresh.
  f.t.runner.Press("PressMe");
  f.t.runner.RunFor(0.5);
  EXPECT_TRUE(f.explainPanel->ActiveSelf());
}

}  // namespace
}  // namespace BoardTest
