// Sources, one-shots and the mixer parameter, as the sound player and the settings panels use
// them, recorded by the headless backend.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/headless/recording_audio_backend.h"

namespace {
using Kind = eng::RecordingAudioBackend::Kind;

// Every sample has the same value, because the tests depend only on the clip's length: the sample
// count is seconds times the sample rate.
eng::SoundData Tone(float seconds) {
  eng::SoundData d;
  d.samples.assign(std::size_t(seconds * d.sampleRate), 1000);
  return d;
}

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    rec = std::make_shared<eng::RecordingAudioBackend>(world);
    // Without this the world would play silently, as AWorldWithoutAudioPlaysSilently shows, and
    // the recorder would receive no events.
    eng::AudioSystem::Install(world, rec);
    pop = clips.Add("pop1", Tone(0.1f));
    music = clips.Add("music", Tone(2));
    source = &world.CreateObject("SoundBase").AddComponent<eng::AudioSource>();
    source->outputAudioMixerGroup = "Sound";
  }
  void Frames(int n) { for (int i = 0; i < n; ++i) world.Tick(1.f / 60.f); }
  eng::AudioMixer& mixer() { return eng::AudioSystem::Of(world).mixer(); }

  eng::World world;
  std::shared_ptr<eng::RecordingAudioBackend> rec;
  eng::AudioClipLibrary clips;
  eng::ClipHandle pop, music;
  // The component belongs to the world, so this is a plain pointer that must not be deleted here.
  eng::AudioSource* source = nullptr;
};

TEST_F(Audio, OneShotsAreRecordedWithClipTimeAndGain) {
  // Thirty frames of 1/60 s bring the world to 0.5 s, the time expected on the recorded events.
  Frames(30);
  source->volume = 0.5f;
  source->PlayOneShot(pop);
  // The call's own scale multiplies the source's volume: 0.5 * 0.5 gives the 0.25 expected below.
  // The first shot is not cut off, as both are recorded.
  source->PlayOneShot(pop, 0.5f);  // over the first one
  ASSERT_EQ(rec->events().size(), 2u);
  EXPECT_EQ(rec->events()[0].clip, "pop1");
  EXPECT_NEAR(rec->events()[0].time, 0.5, 1e-6);
  EXPECT_FLOAT_EQ(rec->events()[0].gain, 0.5f);
  EXPECT_FLOAT_EQ(rec->events()[1].gain, 0.25f);
  EXPECT_EQ(rec->CountOf("pop1"), 2u);
}

TEST_F(Audio, SoundVolumeParameterSwitchesTheSoundGroupInDecibels) {
  // At -80 dB the group's gain is exactly 0, yet the shot is still recorded. At +1 dB it is
  // 10^(1/20), about 1.122, so the gain is not capped at 1.
  ASSERT_TRUE(mixer().SetFloat("soundVolume", -80));
  source->PlayOneShot(pop);
  EXPECT_FLOAT_EQ(rec->events().back().gain, 0);
  ASSERT_TRUE(mixer().SetFloat("soundVolume", 1));
  source->PlayOneShot(pop);
  EXPECT_NEAR(rec->events().back().gain, std::pow(10.f, 1 / 20.f), 1e-5);  // +1 dB, a little louder
  float v = 0;
  EXPECT_TRUE(mixer().GetFloat("soundVolume", v));
  EXPECT_FLOAT_EQ(v, 1);
  EXPECT_FALSE(mixer().SetFloat("noSuchParameter", 0));
  // Other groups are not touched by it.
  EXPECT_FLOAT_EQ(mixer().GroupGain("Music"), 1);
}

TEST_F(Audio, GainChangesReachAPlayingLoopAtTheEndOfTheFrame) {
  auto& m = world.CreateObject("Music").AddComponent<eng::AudioSource>();
  m.clip = music;
  m.loop = true;
  m.outputAudioMixerGroup = "Music";
  m.Play();
  Frames(1);
  // Counted after the first frame, so the events from starting the loop are left out and only the
  // volume change can add one.
  std::size_t before = rec->events().size();
  m.volume = 0;  // the music switch
  Frames(1);
  ASSERT_EQ(rec->events().size(), before + 1);
  EXPECT_EQ(rec->events().back().kind, Kind::Gain);
  EXPECT_FLOAT_EQ(rec->events().back().gain, 0);
  Frames(3);
  EXPECT_EQ(rec->events().size(), before + 1);  // no change, no message
  // Muting sends a gain of 0 but does not stop the loop, so the music can be turned up again
  // without another Play().
  EXPECT_TRUE(m.isPlaying());
}

TEST_F(Audio, IsPlayingFollowsTheClipLengthAndDeactivationStops) {
  source->clip = pop;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  // Three frames are 0.05 s, half of the 0.1 s clip. The five that follow bring it to 8/60 s, past
  // its end.
  Frames(3);
  EXPECT_TRUE(source->isPlaying());
  Frames(5);  // 0.13 s > 0.1 s
  EXPECT_FALSE(source->isPlaying());

  auto& m = world.CreateObject("Music").AddComponent<eng::AudioSource>();
  m.clip = music;
  m.loop = true;
  m.playOnAwake = true;
  m.object().SetActive(false);
  m.object().SetActive(true);  // enabling a play-on-awake source plays it again
  EXPECT_TRUE(m.isPlaying());
  m.object().SetActive(false);
  EXPECT_FALSE(m.isPlaying());
  // The backend receives a Stop as well, so deactivation does more than change what isPlaying()
  // answers.
  EXPECT_EQ(rec->events().back().kind, Kind::Stop);
}

TEST(AudioWithoutBackend, AWorldWithoutAudioPlaysSilently) {
  eng::World world;
  eng::AudioClipLibrary clips;
  auto clip = clips.Add("click", Tone(0.05f));
  auto& s = world.CreateObject("s").AddComponent<eng::AudioSource>();
  s.PlayOneShot(clip);
  s.clip = clip;
  s.Play();
  // The source keeps its own playing state, so game code that waits on isPlaying() behaves the
  // same without a backend.
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(clips.Find("nope"), nullptr);
}

TEST(MixerMath, DecibelsToGain) {
  EXPECT_FLOAT_EQ(eng::AudioMixer::DecibelsToGain(0), 1);
  // 10^(-6/20) is about 0.501.
  EXPECT_NEAR(eng::AudioMixer::DecibelsToGain(-6), 0.501f, 1e-3);
  // The plain formula would give 0.0001 here, which this comparison would not accept as 0: -80 dB
  // and below are cut to true silence.
  EXPECT_FLOAT_EQ(eng::AudioMixer::DecibelsToGain(-80), 0);
  EXPECT_FLOAT_EQ(eng::AudioMixer::DecibelsToGain(-120), 0);
}

}  // namespace
