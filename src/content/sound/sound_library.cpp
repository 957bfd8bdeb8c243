/*
 * Runs the clip generators in a fixed order and collects their results as pairs of name and sound.
 * The names are plain strings, so code that looks a sound up must use the exact spelling given
 * here.
 */
#include "content/sound/sound_library.h"

#include "content/sound/clips.h"
#include "content/sound/music.h"

namespace cub::sound {

std::vector<std::pair<std::string, eng::SoundData>> BuildAll() {
  std::vector<std::pair<std::string, eng::SoundData>> out;
  // Takes both by value and moves them into the list, so the sample data of a fresh clip is not
  // copied.
  auto add = [&out](std::string name, eng::SoundData clip) { out.emplace_back(std::move(name), std::move(clip)); };
  add("click", Click());
  add("swish1", Swish(1));
  add("swish2", Swish(2));
  // The numbers are the variants Pop accepts, giving "pop1" to "pop4"; the combo loop likewise
  // matches Combo's five steps.
  for (int i = 1; i <= 4; ++i) add("pop" + std::to_string(i), Pop(i));
  add("hit", Hit());
  for (int i = 1; i <= 5; ++i) add("combo" + std::to_string(i), Combo(i));
  add("coins", Coins());
  add("alert", Alert());
  add("aplauds", Applause());
  add("outOfMoves", OutOfMoves());
  add("bubble_cannon", BubbleCannon());
  add("leaf", LeafRustle());
  add("wave", WaterWash());
  add("winSound", WinFanfare());
  add("baby1", BabyChirp(1));
  add("baby2", BabyChirp(2));
  add("powerup_fill", PowerupFill());
  add("powerup_click1", PowerupClick(1));
  add("powerup_click2", PowerupClick(2));
  add("kreakWheel", RatchetWheel());
  add("music", MusicLoop());
  return out;
}

}  // namespace cub::sound
