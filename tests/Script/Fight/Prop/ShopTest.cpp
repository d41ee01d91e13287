// The shop on the real fight scene, reached as a player reaches it: a move that stops on a shop
// slot. Prices follow the money with a floor per grade, the colours tell what can be paid, a grade
// never offers the same prop twice in a row, and every way out hands the turn to the enemy once.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Assets/Script/Fight/Enemy/AttackTimer.h"
#include "Assets/Script/Fight/Enemy/EnemyStatusBar.h"
#include "Assets/Script/Fight/Prop/ActionPropBar.h"
#include "Assets/Script/Fight/Prop/ShopItem.h"
#include "Assets/Script/Fight/Prop/ShowPropBar.h"
#include "Assets/Script/Fight/TextUI.h"
#include "Tools/TestKit/LogCapture.h"
#include "tests/Script/FightFixture.h"

namespace {

using Auto = Engine::RewardedVideoScriptedProvider::Auto;
using Script::TurnPhase;
using Script::Fight::Prop::ShopItem;

constexpr const char* kPanel = "Canvas/ShowPropBar";
constexpr const char* kClose = "Canvas/ShowPropBar/CloseButton";

// tests/data/Script/Fight/Shop: a board of shop slots with the attack at ring position 0, and six
// props: 11, 12 and 13 of grade 1, 21 and 22 of grade 2, and 31 alone in grade 3.
class Shop : public FightFixture {
 protected:
  Shop() : FightFixture(Options{.recordOverlay = FightTestData("Script/Fight/Shop")}) {}

  void SetUp() override {
    FightFixture::SetUp();
    // Strong enough that no enemy attack in these tests ends the fight.
    player()->SetStatus(player()->Money(), 100000);
    enemyBar()->onPhaseChanged.Add(enemyBar(), [this](TurnPhase, TurnPhase to) {
      if (to == TurnPhase::EnemyRound) ++rounds;
    });
  }

  Script::Prop::ShowPropBar* panel() { return scene().FindComponent<Script::Prop::ShowPropBar>(); }
  bool ShopOpen() { return Find(kPanel)->ActiveSelf() && Find(kClose)->ActiveSelf(); }
  std::string ItemPath(int grade) { return std::string(kPanel) + "/Context/ShopItem" + std::to_string(grade); }
  ShopItem* Item(int grade) {
    Engine::SceneObject* o = Find(ItemPath(grade));
    return o ? o->GetComponent<ShopItem>() : nullptr;
  }
  std::string PriceText(int grade) {
    return Find(ItemPath(grade) + "/Price/MoneyText")->GetComponent<Engine::TextLabel>()->text;
  }
  Engine::Color PriceColour(int grade) {
    return Find(ItemPath(grade) + "/Price/MoneyText")->GetComponent<Engine::TextLabel>()->color;
  }
  int Offered(int grade) { return Item(grade)->GetPropData()->id; }
  int Timer() { return enemy()->enemyStatusBar->attackTimer->NowTime(); }
  std::vector<int> Held() { return scene().FindComponent<Script::Prop::ActionPropBar>()->GetHavePropIds(); }
  int HeldCount() {
    std::vector<int> held = Held();
    return static_cast<int>(std::count_if(held.begin(), held.end(), [](int id) { return id != 0; }));
  }

  // A move onto the next shop slot (every slot but ring position 0 is one), with the price
  // additions of grades 1, 2 and 3 scripted when given. Back in the player's hands first.
  void OpenShop(std::vector<float> additions = {}) {
    ASSERT_TRUE(RunTurn());
    for (float a : additions) game().Rand().PushFloat(a);
    PressMove(rucksack()->NowPosition() == 15 ? 2 : 1);
    ASSERT_TRUE(runner().RunUntil([this] { return ShopOpen(); }, 5)) << "the shop did not open";
  }

  int rounds = 0;
};

// Price = trunc((base + addition) × (money + 3)), base 0.2, 0.5 and 0.9 by grade; black when the
// fighter can pay it, light red when not. Each case opens the first shop of a fight scene.
struct PriceCase {
  int money;
  std::vector<float> additions;  // of grades 1, 2 and 3
  std::vector<int> prices;
};

class ShopPrices : public Shop, public testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPrices, FollowTheMoneyAndTheColourTellsWhatCanBePaid) {
  const PriceCase& c = GetParam();
  const Engine::Color black{0, 0, 0, 1}, lightRed{1, 97 / 255.0f, 97 / 255.0f, 1};
  player()->SetStatus(c.money, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop(c.additions));
  for (int g = 0; g < 3; ++g) {
    SCOPED_TRACE("grade " + std::to_string(g + 1));
    ASSERT_NE(Item(g), nullptr);
    EXPECT_EQ(Item(g)->GetPropData()->grade, g + 1);
    EXPECT_EQ(Item(g)->NowPrice(), c.prices[g]);
    EXPECT_EQ(PriceText(g), Script::TextUI::IntForm(c.prices[g]));
    EXPECT_EQ(PriceColour(g), c.money >= c.prices[g] ? black : lightRed);
    // Only the frame of the offer's grade shows.
    for (int frame = 1; frame <= 3; ++frame)
      EXPECT_EQ(Find(ItemPath(g) + "/Grade" + std::to_string(frame))->ActiveSelf(), frame == g + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Money, ShopPrices,
                         testing::Values(PriceCase{100, {0.3f, 0.0f, 0.15f}, {51, 51, 108}},
                                         PriceCase{100, {0.0f, 0.3f, 0.3f}, {20, 82, 123}},
                                         PriceCase{0, {0.0f, 0.0f, 0.0f}, {0, 1, 2}},
                                         PriceCase{0, {0.3f, 0.3f, 0.3f}, {1, 2, 3}},
                                         PriceCase{3, {0.3f, 0.0f, 0.0f}, {3, 3, 5}},
                                         PriceCase{5000, {0.1f, 0.2f, 0.0f}, {1500, 3502, 4502}}));

// With exactly the price in money the offer can be bought, and buying leaves nothing.
TEST_F(Shop, ExactlyThePriceBuysAndLeavesNoMoney) {
  player()->SetStatus(3, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.0f, 0.0f}));
  ASSERT_EQ(Item(0)->NowPrice(), 3);
  const int offered = Offered(0);
  runner().Click(ItemPath(0) + "/BuyButton");
  EXPECT_EQ(player()->Money(), 0);
  EXPECT_EQ(Held()[0], offered);
  EXPECT_FALSE(Find(kPanel)->ActiveSelf());
}

// On the keyboard: 1 to 3 buy the offers, Escape leaves; each ends the visit as its tap does.
TEST_F(Shop, KeysBuyAnOfferAndLeave) {
  player()->SetStatus(500, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.0f, 0.0f, 0.0f}));
  const int price = Item(1)->NowPrice(), offered = Offered(1);
  runner().PressKey(Engine::Key::Digit2);
  EXPECT_EQ(player()->Money(), 500 - price);
  EXPECT_EQ(Held()[0], offered);
  EXPECT_FALSE(ShopOpen());
  ASSERT_TRUE(runner().RunUntil([this] { return rounds == 1; }, 5));

  ASSERT_NO_FATAL_FAILURE(OpenShop());
  const int money = player()->Money();
  runner().PressKey(Engine::Key::Escape);
  EXPECT_FALSE(ShopOpen());
  EXPECT_EQ(player()->Money(), money);
  EXPECT_EQ(HeldCount(), 1);
  ASSERT_TRUE(runner().RunUntil([this] { return rounds == 2; }, 5)) << "leaving starts the enemy's round";
}

// A price never falls below the highest earlier price of its grade, even when the money has
// dropped; an offer too dear as the shop opened cannot be bought with money.
TEST_F(Shop, PricesKeepTheirFloorAndATooDearOfferStaysUnbought) {
  player()->SetStatus(100, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.3f, 0.3f}));
  const std::vector<int> first{Item(0)->NowPrice(), Item(1)->NowPrice(), Item(2)->NowPrice()};
  EXPECT_EQ(first, (std::vector<int>{51, 82, 123}));
  // What the money does not cover is told by the buy button: grey, and a struck-through coin.
  runner().Step();
  auto buyLook = [this](int grade) {
    Engine::SceneObject* buy = Find(ItemPath(grade) + "/BuyButton");
    return std::make_pair(buy->GetComponent<Engine::Image>()->picture.Path(), buy->Find("NoMoney")->ActiveSelf());
  };
  EXPECT_EQ(buyLook(1), std::make_pair(std::string("Art/UI/button.svg"), false));
  EXPECT_EQ(buyLook(2), std::make_pair(std::string("Art/UI/button_grey.svg"), true));
  runner().Click(kClose);

  player()->SetStatus(10, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.3f, 0.3f}));
  for (int g = 0; g < 3; ++g) {
    EXPECT_EQ(Item(g)->NowPrice(), first[g]) << "grade " << g + 1;
    EXPECT_FALSE(Item(g)->IsEnough());
  }
  const int roundsBefore = rounds;
  runner().Click(ItemPath(0) + "/BuyButton");
  EXPECT_TRUE(ShopOpen()) << "too dear: nothing happens";
  EXPECT_EQ(player()->Money(), 10);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(rounds, roundsBefore);

  // A higher price raises the floor again.
  runner().Click(kClose);
  player()->SetStatus(1000, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(Item(0)->NowPrice(), 200);
  runner().Click(kClose);
  player()->SetStatus(100, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.3f, 0.3f}));
  EXPECT_EQ(Item(0)->NowPrice(), 200);
}

// Near the int range the price saturates instead of overflowing into a negative number.
TEST_F(Shop, AFortuneNearTheIntRangePricesAtMostTheLargestInt) {
  player()->SetStatus(INT_MAX, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.3f, 0.3f}));
  EXPECT_EQ(Item(0)->NowPrice(), 1073741824);  // 0.5 × 2^31 in floats
  EXPECT_EQ(Item(1)->NowPrice(), 1717986944);  // 0.8 × 2^31 in floats
  EXPECT_EQ(Item(2)->NowPrice(), INT_MAX);
  EXPECT_EQ(PriceText(2), "2147M");
  EXPECT_TRUE(Item(2)->IsEnough());
  runner().Click(ItemPath(2) + "/BuyButton");
  EXPECT_EQ(player()->Money(), 0);
}

// Two visits in a row never offer the same prop in one grade; the others of the grade all come
// up in turn, and grade 3, which holds a single prop, offers it at every visit instead of
// drawing for ever.
TEST_F(Shop, AGradeNeverOffersTheSamePropAtTwoVisitsInARow) {
  std::map<int, std::set<int>> seen;
  std::vector<int> last{-1, -1, -1};
  for (int visit = 0; visit < 30; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    for (int g = 0; g < 3; ++g) {
      const int id = Offered(g);
      seen[g].insert(id);
      if (g < 2) {
        EXPECT_NE(id, last[g]) << "grade " << g + 1;
      }
      last[g] = id;
    }
    EXPECT_EQ(Offered(2), 31);
    runner().Click(kClose);
  }
  EXPECT_EQ(seen[0], (std::set<int>{11, 12, 13}));
  EXPECT_EQ(seen[1], (std::set<int>{21, 22}));
}

// Leaving, buying and getting the prop for a video each end the visit with one enemy round:
// the enemy's count drops by one and the controls come back.
class ShopWithVideos : public Shop {
 protected:
  void BeforeLoad() override { provider = &testGame().AddADMgr(Auto::Reward); }
  Engine::RewardedVideoScriptedProvider* provider = nullptr;
};

TEST_F(ShopWithVideos, EveryWayOutStartsTheEnemysRoundOnce) {
  struct Way {
    const char* name;
    const char* button;  // under the grade-1 offer, or the close button when empty
    int moneyTaken;      // of the offer's price: 1 when bought, 0 otherwise
    bool propGiven;
  };
  for (const Way& way :
       {Way{"close", "", 0, false}, Way{"buy", "BuyButton", 1, true}, Way{"video", "ADBuyButton", 0, true}}) {
    SCOPED_TRACE(way.name);
    player()->SetStatus(1000, 100000);
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const int timer = Timer(), before = rounds, held = HeldCount(), price = Item(0)->NowPrice();
    const int offered = Offered(0);
    runner().Click(*way.button ? ItemPath(0) + "/" + way.button : std::string(kClose));
    ASSERT_TRUE(runner().RunUntil([this] { return !Find(kPanel)->ActiveSelf(); }, 5));
    ASSERT_TRUE(RunTurn());
    runner().RunFor(1);
    EXPECT_EQ(rounds, before + 1);
    EXPECT_EQ(Timer(), timer - 1);
    EXPECT_EQ(player()->Money(), 1000 - way.moneyTaken * price);
    EXPECT_EQ(HeldCount(), held + (way.propGiven ? 1 : 0));
    if (way.propGiven) {
      EXPECT_EQ(Held()[static_cast<size_t>(held)], offered);
    }
    EXPECT_FALSE(Find(kClose)->ActiveSelf());
    EXPECT_EQ(Find(kPanel + std::string("/Context"))->ChildCount(), 0u) << "the offers are gone";
  }
}

// An offer too dear for money can still be had for a video, free.
TEST_F(ShopWithVideos, ATooDearOfferCanStillBeHadForAVideo) {
  player()->SetStatus(0, 100000);
  ASSERT_NO_FATAL_FAILURE(OpenShop({0.3f, 0.3f, 0.3f}));
  ASSERT_FALSE(Item(2)->IsEnough());
  runner().Click(ItemPath(2) + "/ADBuyButton");
  ASSERT_TRUE(runner().RunUntil([this] { return !Find(kPanel)->ActiveSelf(); }, 5));
  EXPECT_EQ(Held()[0], 31);
  EXPECT_EQ(player()->Money(), 0);
}

// A video that ended unpaid leaves its offer registered; pressing again (that offer or another)
// and watching to the end gives exactly the offer last asked for, once.
TEST_F(ShopWithVideos, AVideoPaysOnceAndOnlyForTheOfferItWasAskedFor) {
  for (int again : {0, 1}) {
    SCOPED_TRACE(again == 0 ? "the same offer twice" : "another offer after an unpaid video");
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    const int before = rounds, held = HeldCount();
    provider->autoScript = Auto::CloseWithoutReward;
    runner().Click(ItemPath(0) + "/ADBuyButton");
    ASSERT_TRUE(runner().RunUntil([this] { return !Script::Ads::ADMgr::Of(game())->Ading(); }, 5));
    EXPECT_TRUE(ShopOpen()) << "an unpaid video gives nothing";
    const int wanted = Offered(again);
    provider->autoScript = Auto::Reward;
    runner().Click(ItemPath(again) + "/ADBuyButton");
    ASSERT_TRUE(runner().RunUntil([this] { return !Find(kPanel)->ActiveSelf(); }, 5));
    ASSERT_TRUE(RunTurn());
    EXPECT_EQ(HeldCount(), held + 1);
    EXPECT_EQ(Held()[static_cast<size_t>(held)], wanted);
    EXPECT_EQ(rounds, before + 1);
  }
}

// With no video to be had (every load fails), the offer's video button says so over itself, and
// the shop stays as it was.
TEST_F(ShopWithVideos, WithNoVideoToBeHadTheVideoButtonSaysSo) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  provider->autoScript = Auto::LoadError;
  const std::string note = ItemPath(1) + "/ADBuyButton/VideoUnavailable";
  runner().Click(ItemPath(1) + "/ADBuyButton");
  ASSERT_TRUE(runner().RunUntil([&] { return Find(note) && Find(note)->ActiveInHierarchy(); }, 5));
  EXPECT_EQ(Find(note + "/Text")->GetComponent<Engine::TextLabel>()->text, "视频暂时不可用");
  EXPECT_FALSE(Find(ItemPath(0) + "/ADBuyButton/VideoUnavailable")) << "only the button pressed";
  EXPECT_TRUE(ShopOpen());
  EXPECT_EQ(HeldCount(), 0);
}

// A video still on its way when the shop is left pays nothing: the shop is gone.
TEST_F(ShopWithVideos, AVideoThatEndsAfterTheShopClosedPaysNothing) {
  provider->autoScript = Auto::Off;
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  runner().Click(ItemPath(1) + "/ADBuyButton");
  runner().Step();
  ASSERT_TRUE(provider->FinishLoad());
  runner().Step();
  ASSERT_TRUE(provider->Shown());
  runner().Click(kClose);
  const int before = rounds, timer = Timer();
  ASSERT_TRUE(provider->RewardVerified(true));
  ASSERT_TRUE(provider->Closed());
  runner().Step(3);
  EXPECT_EQ(HeldCount(), 0);
  EXPECT_EQ(rounds, before);
  EXPECT_EQ(Timer(), timer);
}

// Without the ad manager the video button does nothing, and the shop stays.
TEST_F(Shop, WithoutRewardedVideosTheVideoButtonDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  runner().Click(ItemPath(0) + "/ADBuyButton");
  runner().Step(5);
  EXPECT_TRUE(ShopOpen());
  EXPECT_EQ(HeldCount(), 0);
}

// FinishShop and FinishReward do nothing when their panel is not open: a stray call never starts
// a second enemy round nor skips a level.
TEST_F(Shop, FinishingAPanelThatIsNotOpenDoesNothing) {
  ASSERT_NO_FATAL_FAILURE(OpenShop());
  runner().Click(kClose);
  ASSERT_TRUE(RunTurn());
  const int before = rounds, timer = Timer(), level = levelMgr()->NowLevel();
  panel()->FinishShop();
  panel()->FinishReward();
  runner().Step();
  EXPECT_EQ(rounds, before);
  EXPECT_EQ(Timer(), timer);
  EXPECT_EQ(levelMgr()->NowLevel(), level);
  EXPECT_EQ(enemyBar()->Phase(), TurnPhase::PlayerInput);
  EXPECT_TRUE(MoveButtonShown());
}

}  // namespace
