// Rewarded videos through ADMgr over the scripted platform: the first request initialises, failed
// loads are retried five times, the reward pays every registration (and only a verified one),
// and what the game tells the platform never reaches the log.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Assets/Scenes/Scenes.h"
#include "Assets/Script/Ads/ADMgr.h"
#include "Assets/Script/Ads/AdSettings.h"
#include "Assets/Script/Ads/RewardVideoAgent.h"
#include "Assets/Script/Ads/RewardVideoLoadListener.h"
#include "Engine/Log.h"
#include "Engine/RewardedVideoAd.h"
#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Auto = Engine::RewardedVideoScriptedProvider::Auto;

// Fixture that plays the ad platform by hand. Auto::Off leaves loads, shows, rewards and errors to
// the test, which fires each one on the provider and then calls Step so the game can act on it.
// Log lines gather in `log` from before the manager is made, so tests can count messages as well
// as calls.
class ADMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetMinLevel(Engine::LogLevel::Debug);
    Engine::Log::SetSink([this](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    provider = &t.AddADMgr(Auto::Off);
    ASSERT_NE(mgr(), nullptr);
  }
  // The sink captures this fixture while the logger is static, so it has to be dropped before
  // `log` is destroyed. The level goes back to Info for the tests that follow.
  void TearDown() override {
    Engine::Log::SetSink({});
    Engine::Log::SetMinLevel(Engine::LogLevel::Info);
  }

  // Looked up on every call instead of being kept, so a test sees the manager the game holds at
  // that moment.
  Script::Ads::ADMgr* mgr() { return Script::Ads::ADMgr::Of(t.game).Get(); }
  Script::Ads::RewardVideoAgent* agent() { return mgr()->rewardVideoAgent.Get(); }
  void Step(int frames = 1) { t.runner.Step(frames); }
  // Counts lines that contain the text, not occurrences. A shared prefix therefore counts a whole
  // family of messages: six load errors with different codes give 6.
  int Logged(const std::string& text) const {
    int n = 0;
    for (auto& l : log)
      if (l.find(text) != std::string::npos) ++n;
    return n;
  }
  // A request that got as far as a shown video.
  void LoadAndShow() {
    // On the first request the load is made during the Step. Later requests load inside LoadAD
    // itself, and the extra Step does no harm.
    mgr()->LoadAD();
    Step();  // initialised (first time), the request made
    ASSERT_TRUE(provider->FinishLoad());
    Step();  // loaded: the agent asks to show it
    // The video being shown must be the very one that was loaded, not merely some video.
    ASSERT_EQ(provider->Showing(), provider->Loading());
    ASSERT_TRUE(provider->Shown());
    Step();
  }

  // Declared first so that it is destroyed last. `provider` is borrowed from it and must not be
  // used after it or deleted.
  TestGame t;
  Engine::RewardedVideoScriptedProvider* provider = nullptr;
  std::vector<std::string> log;
};

// The manager is the game's (ADMgr::Of) and class-wide too, as the one made last.
TEST_F(ADMgrTest, TheManagerIsReachableClassWideAsTheOneMadeLast) {
  ASSERT_NE(mgr(), nullptr);
  EXPECT_EQ(Script::Ads::ADMgr::instance.Get(), mgr());
}

// Holding initialisation open leaves room for a second LoadAD while the first still waits. Both
// must end in one initialisation and one load, and Ading stays true from the first call until the
// video is on screen.
TEST_F(ADMgrTest, FirstRequestInitialisesOnceAsksPermissionsThenLoadsAndShows) {
  provider->holdInitialisation = true;
  mgr()->LoadAD();
  EXPECT_TRUE(mgr()->Ading()) << "busy from the moment of the request";
  mgr()->LoadAD();  // a second request while the platform is still starting
  Step(3);
  EXPECT_EQ(provider->initCalls, 1);
  EXPECT_EQ(provider->permissionRequests, 2);
  EXPECT_EQ(provider->loadCalls, 0) << "nothing is loaded before the platform is ready";
  EXPECT_EQ(Logged("初始化完毕"), 0);

  provider->CompleteInitialisation();
  Step();
  EXPECT_EQ(Logged("初始化完毕"), 1);
  ASSERT_EQ(provider->loadCalls, 1) << "the stopped first task asks for nothing";
  // The load count above is asserted fatally because back() needs at least one request to exist.
  const Engine::RewardedVideoRequest& r = provider->requests.back();
  EXPECT_EQ(r.placementId, agent()->PORTRAIT_REWARD_ID);
  EXPECT_EQ(r.placementId, 1000103);
  EXPECT_EQ(r.rewardAmount, 9);
  EXPECT_EQ(r.rewardName, "Ring Fight 桌面 竖屏广告");
  EXPECT_TRUE(r.userId.empty());
  EXPECT_TRUE(r.extra.empty());

  // What the platform was handed: the settings file's values, debug and shake on, fixed privacy.
  const Engine::RewardedVideoConfig& c = provider->config;
  EXPECT_EQ(c.mediaId, 1000001);
  EXPECT_EQ(c.mediaName, "Ring Fight");
  // Only the lengths of the key and the client id are compared, so a failing run prints numbers
  // and not the values.
  EXPECT_EQ(c.mediaKey.size(), 64u);
  EXPECT_EQ(c.mediaVersion, "1");
  EXPECT_EQ(c.clientId.size(), 18u);
  EXPECT_TRUE(c.debug);
  EXPECT_TRUE(c.shakeEnabled);
  // Fatal, because the next line dereferences it.
  ASSERT_TRUE(provider->privacy);
  const auto& p = *provider->privacy;
  // The permission flags all answer yes, while the location, identifiers and user data below are
  // handed over blank.
  EXPECT_TRUE(p.CanUseLocation() && p.CanUsePhoneState() && p.CanUseWifiState() && p.CanWriteExternalStorage() &&
              p.CanUseAndroidId() && p.CanReadAppList());
  EXPECT_FALSE(p.Location());
  EXPECT_EQ(p.Imei(), "");
  EXPECT_FALSE(p.Oaid());
  EXPECT_FALSE(p.CustomUserData());

  // The test never asks for the show: a finished load makes the agent ask for it in the next Step.
  provider->FinishLoad();
  Step();
  EXPECT_EQ(provider->showCalls, 1);
  EXPECT_TRUE(mgr()->Ading()) << "still busy until the video is on screen";
  provider->Shown();
  Step();
  EXPECT_FALSE(mgr()->Ading());

  // Initialised now: the next request neither initialises nor asks for permissions again.
  mgr()->LoadAD();
  // Checked with no Step in between: once initialised, LoadAD makes the load within the call.
  EXPECT_EQ(provider->loadCalls, 2);
  EXPECT_EQ(provider->initCalls, 1);
  EXPECT_EQ(provider->permissionRequests, 2);
}

// One first load plus five retries makes six loads. Failures 1 to 5 raise NowReLoad to 1..5 and
// load again; the sixth sets it back to 0, clears Ading and loads nothing more.
TEST_F(ADMgrTest, SixLoadErrorsGiveUpAfterFiveRetriesAndTheNextRequestStartsAgain) {
  int paid = 0;
  mgr()->ADRewardEffect([&] { ++paid; });
  mgr()->LoadAD();
  Step();
  for (int i = 0; i < 5; ++i) {
    // The first round fails the original load, and each later round fails the retry made in the
    // Step before it.
    ASSERT_TRUE(provider->FailLoad(40000 + i, "no fill"));
    Step();
    EXPECT_TRUE(mgr()->Ading()) << "a retried failure keeps the request busy";
    EXPECT_EQ(agent()->NowReLoad(), i + 1);
  }
  EXPECT_EQ(provider->loadCalls, 6);
  // A failure without a message is logged with the word NULL, as checked below.
  provider->FailLoad(40005, std::nullopt);
  Step();
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_EQ(agent()->NowReLoad(), 0);
  EXPECT_EQ(provider->loadCalls, 6) << "no seventh load";
  EXPECT_EQ(provider->showCalls, 0);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(Logged("加载激励视频错误! 错误 code: 40000 message: no fill"), 1);
  EXPECT_EQ(Logged("加载激励视频错误! 错误 code: 40005 message: NULL"), 1);
  EXPECT_EQ(Logged("加载激励视频错误!"), 6);

  // The count starts again at 0: five more failures are retried and a load then plays.
  mgr()->LoadAD();
  EXPECT_TRUE(mgr()->Ading());
  for (int i = 0; i < 5; ++i) {
    provider->FailLoad(1, "again");
    Step();
  }
  EXPECT_TRUE(mgr()->Ading());
  provider->FinishLoad();
  Step();
  // The count stood at 5 after the failures; a load that succeeds clears it too, so the next
  // request has all its retries.
  EXPECT_EQ(agent()->NowReLoad(), 0);
  EXPECT_EQ(provider->showCalls, 1);
  provider->Shown();
  provider->RewardVerified(true);
  Step();
  // The callback was registered before the request that gave up, so giving up drops no
  // registration.
  EXPECT_EQ(paid, 1);
}

// Registrations are told apart by token, not by callable: registering a, b, a pays a, b, a, and
// withdrawing the third token leaves a, b.
TEST_F(ADMgrTest, RewardPaysEveryRegistrationInOrderDuplicatesTwice) {
  std::vector<std::string> calls;
  auto a = [&] { calls.push_back("a"); };
  mgr()->ADRewardEffect(a);
  Engine::CallbackToken b = mgr()->ADRewardEffect([&] { calls.push_back("b"); });
  Engine::CallbackToken a2 = mgr()->ADRewardEffect(a);
  LoadAndShow();
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_TRUE(calls.empty()) << "shown is not paid";
  provider->RewardVerified(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  // Withdrawing one registration of the twice-registered callback leaves the other one.
  calls.clear();
  EXPECT_TRUE(mgr()->RemoveRewardEffect(a2));
  // A token works once; withdrawing it again returns false and leaves the first registration of
  // the same callable alone.
  EXPECT_FALSE(mgr()->RemoveRewardEffect(a2));
  LoadAndShow();
  provider->RewardVerified(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  // Still there to withdraw after two payouts: paying does not use a registration up.
  EXPECT_TRUE(mgr()->RemoveRewardEffect(b));
}

// The reward comes while Ading is still true because the show was never reported, so the reward
// alone has to clear it.
TEST_F(ADMgrTest, RewardWithNoRegistrationOnlyClearsAding) {
  mgr()->LoadAD();
  Step();
  provider->FinishLoad();
  Step();
  ASSERT_TRUE(mgr()->Ading());
  provider->RewardVerified(true);  // the platform may verify before it reports the show
  Step();
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_TRUE(agent()->FinishAD.Empty());
}

TEST_F(ADMgrTest, CloseWithoutRewardKeepsTheRegistrationsForTheNextReward) {
  int paid = 0;
  mgr()->ADRewardEffect([&] { ++paid; });
  LoadAndShow();
  EXPECT_FALSE(mgr()->Ading()) << "already false once shown";
  provider->Skipped();
  provider->Closed();
  Step();
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(agent()->FinishAD.Count(), 1u);

  LoadAndShow();
  // Complete and Closed follow the reward here, and the total must stay at 1: only the verified
  // reward pays.
  provider->RewardVerified(true);
  provider->Complete();
  provider->Closed();
  Step();
  EXPECT_EQ(paid, 1);
}

// The two halves differ in timing. The unverified reward comes after the show, when Ading is
// already false and must stay so; the video error comes before the show is reported, when Ading is
// true and the error must clear it.
TEST_F(ADMgrTest, UnverifiedRewardOrVideoErrorPaysNothingAndEndsTheRequest) {
  int paid = 0;
  mgr()->ADRewardEffect([&] { ++paid; });
  LoadAndShow();
  provider->RewardVerified(false);
  Step();
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(mgr()->Ading());

  mgr()->LoadAD();
  // No Step is needed first: the platform is initialised by now, so LoadAD has already made the
  // load.
  provider->FinishLoad();
  Step();
  ASSERT_TRUE(mgr()->Ading());
  provider->VideoError();
  Step();
  EXPECT_FALSE(mgr()->Ading());
  EXPECT_EQ(paid, 0);
}

TEST_F(ADMgrTest, ShowWithoutALoadedVideoOrBeforeInitialisationEndsTheRequest) {
  // Not initialised: nothing is shown, and the request is not left hanging.
  agent()->ading = true;
  // The flag was set by hand since no request exists; otherwise the check below would hold without
  // the call doing anything. The refusal takes effect at once, without a Step.
  agent()->PlayRewardVideoAd();
  EXPECT_FALSE(agent()->ading);
  EXPECT_EQ(provider->showCalls, 0);

  // Initialised, but the video is still loading.
  mgr()->LoadAD();
  Step();
  ASSERT_TRUE(provider->Loading());
  ASSERT_TRUE(agent()->ading);
  agent()->PlayRewardVideoAd();
  EXPECT_FALSE(agent()->ading);
  EXPECT_EQ(provider->showCalls, 0);
  // Two calls were refused but one line is logged: the refusal before initialisation does not use
  // this message.
  EXPECT_EQ(Logged("激励视频未加载，无法播放"), 1);
}

// Three registrations cover the cases: one owned by a component that is destroyed before the
// payout, one that withdraws itself while being paid, and one plain one after it that must not be
// skipped by that withdrawal.
TEST_F(ADMgrTest, ARegistrationEndsWithItsOwnerAndCanWithdrawItselfDuringThePayout) {
  auto& scene = t.Load([](Engine::Scene& s) { s.CreateObject("Panel")->AddComponent<Engine::Image>(); });
  // A Ref and not a plain pointer, so it can be tested after the object is destroyed.
  Engine::Ref<Engine::Image> panel = scene.Find("Panel")->GetComponent<Engine::Image>();
  std::vector<std::string> calls;
  mgr()->ADRewardEffect(panel.Get(), [&] { calls.push_back("panel"); });
  // Declared before the lambda and captured by reference, because the token is known only once the
  // registration returns; the callback reads it later, at the payout.
  Engine::CallbackToken once = 0;
  once = mgr()->ADRewardEffect([&] {
    calls.push_back("once");
    mgr()->RemoveRewardEffect(once);
  });
  mgr()->ADRewardEffect([&] { calls.push_back("always"); });

  LoadAndShow();
  scene.Find("Panel")->Destroy();  // the panel goes while the video plays
  provider->RewardVerified(true);
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"}));
  EXPECT_FALSE(panel);

  calls.clear();
  LoadAndShow();
  provider->RewardVerified(true);
  Step();
  // The self-withdrawn callback was paid once and does not come back for the second video.
  EXPECT_EQ(calls, (std::vector<std::string>{"always"}));
}

TEST_F(ADMgrTest, ClickIsLoggedAndAReleasedRequestReportsNothing) {
  int paid = 0;
  mgr()->ADRewardEffect([&] { ++paid; });
  LoadAndShow();
  provider->Clicked();
  Step();
  EXPECT_EQ(Logged("激励视频 点击"), 1);

  // A new request releases the old video: its late reward pays nothing.
  std::shared_ptr<Engine::RewardedVideoAd> old = provider->Showing();
  // `old` shares ownership of the video, so it can still be asked whether it was released after
  // the game has moved on to a new one.
  mgr()->LoadAD();
  EXPECT_TRUE(old->IsReleased());
  provider->RewardVerified(true);  // still aimed at the old video
  Step();
  EXPECT_EQ(paid, 0);
  // The late reward must not end the new request either, which is still waiting for its own video.
  EXPECT_TRUE(mgr()->Ading());
}

// Takes one request through a failed load, its retry, the show, a click and an unverified reward,
// so the log holds lines from all these steps before it is searched.
TEST_F(ADMgrTest, WhatTheGameTellsThePlatformNeverReachesTheLog) {
  mgr()->LoadAD();
  Step();
  provider->FailLoad(7, "offline");
  Step();
  provider->FinishLoad();
  Step();
  provider->Shown();
  provider->Clicked();
  provider->RewardVerified(false);
  Step();
  const Engine::RewardedVideoConfig& c = provider->config;
  // An empty string is found in every line, so the search below means something only with real
  // values.
  ASSERT_FALSE(c.mediaKey.empty());
  std::vector<std::string> secrets = {c.mediaKey, c.clientId, std::to_string(c.mediaId),
                                      std::to_string(agent()->PORTRAIT_REWARD_ID)};
  // Without enough lines the loop would pass having searched next to nothing.
  ASSERT_GT(log.size(), 3u);
  for (auto& line : log)
    for (auto& s : secrets) EXPECT_EQ(line.find(s), std::string::npos) << line;
}

TEST(AdSettingsTest, ABrokenSettingsFileNamesTheFieldButNeverItsValue) {
  struct Case {
    std::string field, json, expected;
  };
  std::string key(64, 'k');
  // Builds a settings file that is valid except for one field. The value is pasted in as raw JSON,
  // so a case brings its own quotes and can also give the wrong type; an empty value removes the
  // field.
  auto file = [&](const std::string& field, const std::string& value) {
    std::map<std::string, std::string> f = {{"mediaId", "1234567"},
                                            {"mediaName", "\"Ring Fight\""},
                                            {"mediaKey", "\"" + key + "\""},
                                            {"mediaVersion", "\"1\""},
                                            {"channel", "\"desktop\""},
                                            {"clientId", "\"abcdefghij01234567\""},
                                            {"PORTRAIT_BANNER_ID", "2000001"},
                                            {"LANDSCAPE_BANNER_ID", "2000002"},
                                            {"PORTRAIT_REWARD_ID", "2000003"},
                                            {"LANDSCAPE_REWARD_ID", "2000004"},
                                            {"PORTRAIT_SPLASH_ID", "2000005"},
                                            {"LANDSCAPE_SPLASH_ID", "2000006"},
                                            {"PORTRAIT_INTERSTITIAL_ID", "2000007"},
                                            {"LANDSCAPE_INTERSTITIAL_ID", "2000008"},
                                            {"rewardName", "\"prize\""}};
    if (value.empty())
      f.erase(field);
    else
      f[field] = value;
    std::ostringstream out;
    // The first separator opens the object and the later ones are commas, so no trailing comma has
    // to be removed.
    const char* sep = "{";
    for (auto& [k, v] : f) {
      out << sep << '"' << k << "\":" << v;
      sep = ",";
    }
    out << "}";
    return out.str();
  };
  const std::string shortKey = std::string(63, 's');
  // Each case breaks one rule. For mediaKey: 63 characters, then 64 with a hyphen, then a number,
  // then no field. The clientId has the right 18 characters but in upper case; mediaId has 6
  // digits, then 7 digits inside quotes; the placement id has 8.
  const std::vector<Case> cases = {
      {"mediaKey", '"' + shortKey + '"', "64 letters and digits"},
      {"mediaKey", '"' + shortKey + "-\"", "64 letters and digits"},
      {"mediaKey", "98765432198765", "64 letters and digits"},
      {"mediaKey", "", "missing"},
      {"clientId", "\"SECRETCLIENTID0000\"", "18 lower-case"},
      {"mediaId", "987654", "7 digits"},
      {"mediaId", "\"9876543\"", "7 digits"},
      {"PORTRAIT_REWARD_ID", "98765432", "7 digits"},
      {"rewardName", "\"\"", "reward"},
  };
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("rf_ads_" + std::to_string(::getpid()));
  fs::create_directories(root / "Settings");
  for (auto& c : cases) {
    SCOPED_TRACE(c.field + " = " + c.json);
    { std::ofstream(root / "Settings" / "ads.json") << file(c.field, c.json); }
    // The stream that wrote the file was a temporary, so it is closed by now. A new store for each
    // case keeps settings loaded for another case out of it.
    Engine::AssetStore assets(root.string());
    try {
      assets.LoadSettings<Script::Ads::AdSettings>("ads");
      ADD_FAILURE() << "accepted";
    } catch (const Engine::RecordError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("Assets/Settings/ads.json"), std::string::npos) << what;
      EXPECT_NE(what.find("\"" + c.field + "\""), std::string::npos) << what;
      EXPECT_NE(what.find(c.expected), std::string::npos) << what;
      // Fragments rather than whole values, so a partly quoted value is caught too: the run of 63
      // letters is in both bad text keys, and 98765 starts every bad number.
      for (std::string secret : {std::string(63, 's'), std::string("98765"), std::string("SECRET")})
        EXPECT_EQ(what.find(secret), std::string::npos) << what;
    }
  }
  // A syntax error names the byte, not the text around it.
  { std::ofstream(root / "Settings" / "ads.json") << "{\"mediaKey\": \"SECRET" + key + "\" \"x\"}"; }
  Engine::AssetStore assets(root.string());
  try {
    assets.LoadSettings<Script::Ads::AdSettings>("ads");
    ADD_FAILURE() << "accepted";
  } catch (const Engine::RecordError& e) {
    // The parser stops at the second string, where a comma or brace was due, and SECRET lies
    // shortly before that point, where an excerpt of the input would show it.
    EXPECT_EQ(std::string(e.what()).find("SECRET"), std::string::npos) << e.what();
  }
  fs::remove_all(root);
}

// The provider is scripted to reward by itself, so a payout of 0 comes from the absent settings
// and not from a platform that stayed silent.
TEST(AdSettingsTest, MissingSettingsLeaveVideosPayingNothing) {
  // An asset root without a Settings folder.
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("rf_ads_none_" + std::to_string(::getpid()));
  fs::create_directories(root);
  Engine::AssetStore assets(root.string());
  Engine::MemoryKeyValueStore store;
  Engine::HeadlessMedia media;
  Engine::Game game(assets, store, media);
  Engine::HeadlessRunner runner(game);
  auto provider = std::make_unique<Engine::RewardedVideoScriptedProvider>(game);
  // Taken before the move below hands ownership to the game; the counters are read through it
  // afterwards.
  auto* p = provider.get();
  p->autoScript = Auto::Reward;
  game.SetRewardedVideo(std::move(provider));
  std::vector<std::string> log;
  Engine::Log::SetSink([&](Engine::LogLevel, std::string_view line) { log.emplace_back(line); });
  Scenes::AddADMgr(game.PersistentScene(), -1);
  auto* mgr = Script::Ads::ADMgr::Of(game).Get();
  ASSERT_TRUE(mgr);
  int paid = 0;
  mgr->ADRewardEffect([&] { ++paid; });
  mgr->LoadAD();
  runner.Step(5);
  // The sink refers to the local `log`, so it is removed before the function ends and before the
  // checks.
  Engine::Log::SetSink({});
  EXPECT_FALSE(mgr->Ading());
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(p->initCalls, 0);
  // The absence has to leave a trace in the log, not just do nothing.
  EXPECT_FALSE(log.empty());
  fs::remove_all(root);
}

TEST(StartSceneTest, SceneZeroKeepsTheManagerAndGoesOnToSceneOne) {
  TestGame t;
  Scenes::RegisterAll(t.game);
  t.game.LoadScene(0);
  Engine::Ref<Script::Ads::ADMgr> mgr = Script::Ads::ADMgr::Of(t.game);
  // The same Ref is tested again after the scene change; it would be empty if the manager had gone
  // with scene 0.
  ASSERT_TRUE(mgr);
  ASSERT_TRUE(mgr->rewardVideoAgent);
  t.runner.Step();
  EXPECT_EQ(t.game.ActiveScene().Index(), 1);
  ASSERT_TRUE(mgr);
  // Living in the persistent scene is what carries the manager past the change of scene.
  EXPECT_EQ(&mgr->Object().GetScene(), &t.game.PersistentScene());
  EXPECT_TRUE(mgr->rewardVideoAgent);
  EXPECT_EQ(mgr->rewardVideoAgent->PORTRAIT_REWARD_ID, 1000103);
}

}  // namespace
