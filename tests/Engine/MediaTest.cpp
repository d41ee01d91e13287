// The looping sound source: background music on the one music stream, from its showing to its
// hiding, without silencing a tune that has taken the stream since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Media.h"
#include "Tools/TestKit/TestGame.h"

namespace {

Engine::SoundSource* AddTune(Engine::Scene& s, const char* name, const char* path, bool loop = true) {
  auto* source = s.CreateObject(name)->AddComponent<Engine::SoundSource>();
  source->clip = s.GetGame().Assets().GetSound(path);
  source->loop = loop;
  source->playOnShow = true;
  return source;
}

TEST(SoundSourceTest, MusicLoopsFromShownToHiddenAndLeavesTheNextTuneAlone) {
  TestGame t;
  Engine::SoundSource* first = nullptr;
  Engine::SoundSource* second = nullptr;
  t.Load([&](Engine::Scene& s) {
    first = AddTune(s, "First", "Audio/step.wav");
    second = AddTune(s, "Second", "Audio/click.wav");
    second->Object().SetActive(false);
  });
  t.runner.Step();
  EXPECT_EQ(t.media.music, "Audio/step.wav");
  EXPECT_TRUE(t.media.sounds.empty()) << "music is not an effect";

  first->Play();  // the same tune again keeps going
  EXPECT_EQ(t.media.tunes, std::vector<std::string>{"Audio/step.wav"});

  second->Object().SetActive(true);
  t.runner.Step();
  EXPECT_EQ(t.media.music, "Audio/click.wav");
  first->Object().SetActive(false);  // the old tune's source going does not stop the new one
  t.runner.Step();
  EXPECT_EQ(t.media.music, "Audio/click.wav");

  second->Object().Destroy();
  EXPECT_EQ(t.media.music, "");
  EXPECT_EQ(t.media.tunes, (std::vector<std::string>{"Audio/step.wav", "Audio/click.wav"}));
}

TEST(SoundSourceTest, AnEffectPlaysOncePerPlayAndStopLeavesTheMusic) {
  TestGame t;
  Engine::SoundSource* effect = nullptr;
  t.Load([&](Engine::Scene& s) {
    AddTune(s, "Music", "Audio/step.wav");
    effect = AddTune(s, "Effect", "Audio/click.wav", false);
  });
  effect->Play();
  effect->Stop();
  EXPECT_EQ(t.media.CountOf("Audio/click.wav"), 2u) << "shown once, played once";
  EXPECT_EQ(t.media.music, "Audio/step.wav");
}

}  // namespace
