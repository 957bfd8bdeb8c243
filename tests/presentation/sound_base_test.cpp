// The sound player: one player per process, one-shots over one source, and the limited play that
// makes many pops in one frame sound as one.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "presentation/sound_base.h"

namespace cub {
namespace {

// Plays short tones through a SoundBase and counts, by clip name, what reaches a recording audio
// backend. The backend is installed and the clips are added before the player is created. Counts
// are read right after the play calls, without a step. The driver is there to let time pass, which
// ends the hold of a limited play.
class SoundPlayer : public ::testing::Test {
 protected:
  SoundPlayer() {
    eng::ProcessState::ResetAll();
    recorder = std::make_shared<eng::RecordingAudioBackend>(world);
    eng::AudioSystem::Install(world, recorder);
    eng::SoundData tone;
    tone.samples.assign(441, 1000);
    pop = clips.Add("pop1", tone);
    hit = clips.Add("hit", tone);
    combo = {clips.Add("combo1", tone), clips.Add("combo2", tone), clips.Add("combo3", tone)};
    player = &world.CreateObject("SoundBase").AddComponent<SoundBase>();
  }
  ~SoundPlayer() override { eng::ProcessState::ResetAll(); }

  std::size_t Played(std::string_view clip) const { return recorder->CountOf(clip); }

  eng::World world;
  eng::HeadlessDriver driver{world};
  std::shared_ptr<eng::RecordingAudioBackend> recorder;
  eng::AudioClipLibrary clips;
  eng::ClipHandle pop, hit;
  SoundBase::Clips combo;
  SoundBase* player = nullptr;
};

TEST_F(SoundPlayer, FirstPlayerIsTheInstanceAndTakesItsSource) {
  EXPECT_EQ(SoundBase::Instance(), player);
  ASSERT_TRUE(player->source);
  EXPECT_EQ(player->source.get(), player->object().GetComponent<eng::AudioSource>());
  // The newcomer's object is destroyed at once, with no step in between, and the first player
  // stays.
  auto& second = world.CreateObject("SoundBase2").AddComponent<SoundBase>();
  EXPECT_TRUE(second.object().IsDestroyed());
  EXPECT_EQ(SoundBase::Instance(), player);
}

TEST_F(SoundPlayer, LimitedPlaySoundsOncePerClipUntilTheHoldEnds) {
  player->PlayLimitSound(pop);
  player->PlayLimitSound(pop);
  player->PlayLimitSound(hit);  // another clip is not held back by the first
  player->PlayLimitSound(pop);
  EXPECT_EQ(Played("pop1"), 1u);
  EXPECT_EQ(Played("hit"), 1u);
  // One entry for each held clip, pop and hit; the refused plays add none.
  EXPECT_EQ(player->limited.size(), 2u);

  driver.Step();  // 1/60 s later: the 0.01 s hold is over
  EXPECT_TRUE(player->limited.empty());
  player->PlayLimitSound(pop);
  EXPECT_EQ(Played("pop1"), 2u);
}

TEST_F(SoundPlayer, PlainAndRandomPlaysGoOverEachOther) {
  player->PlaySound(pop);
  // No hold applies here, so both plays in the same frame count.
  player->PlaySound(pop);
  EXPECT_EQ(Played("pop1"), 2u);
  player->PlaySound(nullptr);  // a clip the scene did not set plays nothing
  player->PlaySoundsRandom({});

  // A fixed seed makes the picks the same from run to run. Seeing both combo1 and combo3 shows
  // that the two ends of the list can be picked.
  eng::Random::Seed(7);
  for (int i = 0; i < 30; ++i) player->PlaySoundsRandom(combo);
  EXPECT_EQ(Played("combo1") + Played("combo2") + Played("combo3"), 30u);
  EXPECT_GT(Played("combo1"), 0u);
  EXPECT_GT(Played("combo3"), 0u);
}

TEST_F(SoundPlayer, ClipsAreFoundByTheirFieldNames) {
  player->combo = combo;
  player->pops = pop;
  // The key is the player's field name, not the clip's name: the clip named pop1 is found under
  // pops. A single clip comes back as a list of one, while an unset field and an unknown name both
  // give an empty list.
  EXPECT_EQ(player->ClipsNamed("combo").size(), 3u);
  ASSERT_EQ(player->ClipsNamed("pops").size(), 1u);
  EXPECT_EQ(player->ClipsNamed("pops")[0], pop);
  EXPECT_TRUE(player->ClipsNamed("hit").empty());  // not set
  EXPECT_TRUE(player->ClipsNamed("nothing").empty());
}

}  // namespace
}  // namespace cub
