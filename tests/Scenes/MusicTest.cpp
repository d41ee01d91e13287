// Each screen's background music: the world select's tune from its start, none over the loading
// screen (the fight built behind it stays quiet until it is entered), the fight's tune in the fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Assets/Script/SceneLoad/LoadingScreen.h"
#include "tests/Script/Select/SelectFixture.h"

namespace {

class Music : public SelectFixture {
 protected:
  std::string LoadingText() {
    Engine::SceneObject* o = Find("LoadingText");
    auto* label = o ? o->GetComponent<Engine::TextLabel>() : nullptr;
    return label ? label->text : "";
  }
};

TEST_F(Music, TheSelectTuneGivesWayToSilenceWhileLoadingAndThenToTheFightTune) {
  Open();
  EXPECT_EQ(t.media.music, "Audio/music_select.ogg");
  t.runner.Click("EnterButton");
  ASSERT_EQ(scene().Index(), 2);
  EXPECT_EQ(t.media.music, "");
  ASSERT_TRUE(t.runner.RunUntil([&] { return LoadingText() == Script::SceneLoad::LoadingScreen::TapPrompt; }, 5));
  EXPECT_EQ(t.media.music, "") << "the fight's tune waits for the fight";
  t.runner.ClickAt({270, 480});
  t.runner.Step(2);
  ASSERT_EQ(scene().Index(), 3);
  EXPECT_EQ(t.media.music, "Audio/music_fight.ogg");
  EXPECT_EQ(t.media.tunes, (std::vector<std::string>{"Audio/music_select.ogg", "Audio/music_fight.ogg"}));
}

}  // namespace
