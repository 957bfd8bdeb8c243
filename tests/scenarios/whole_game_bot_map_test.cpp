// The whole-game bot on the map, in process: when the marker of the level it wants is off the
// screen it drags the map towards it, and once the marker shows it taps it and plays the level.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/tap_finder.h"
#include "app/whole_game_bot.h"
#include "content/map_scene.h"
#include "flow/scenes_loader.h"
#include "map/levels_map.h"
#include "map/map_camera.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/ui_events.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

TEST(WholeGameBotOnTheMap, DragsAnOffScreenMarkerIntoViewThenTapsIt) {
  std::unique_ptr<WholeGameBot> bot;  // declared first: the world's hook calls it to the end
  Scenario s(Scenario::Options{.seed = 1, .levelNumber = 1, .scene = kMapScene});
  eng::UiEventSystem::Install(s.world());  // taps reach the panels' buttons
  ScenesLoader::Instance(s.world());       // the scene switch behind the start panel's Play
  LevelsMap* map = LevelsMap::Instance();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->MapCamera.get(), nullptr);
  // The view at the far end of the map, where level 1's marker cannot be seen.
  map->MapCamera->SetPosition({0, 1e6f});
  s.Frames(1);
  ASSERT_FALSE(FindTapPoint(s.world(), "level:1")) << "the marker is still on the screen";
  const float far = map->MapCamera->transform().position().y;

  bot = std::make_unique<WholeGameBot>(s.world(), WholeGameBot::Settings{.levels = 1},
                                       [](eng::World&) { return std::optional<PlayCommand>(); });
  bot->Install();
  // Each drag is pressed, slid and released as a finger does: the pointer is down over the
  // frames in between, and the camera moves towards the marker.
  int framesDown = 0;
  std::optional<float> firstDragAt;
  const bool marker = s.RunUntil([&] {
    if (eng::Input::GetMouseButton(0)) {
      ++framesDown;
      if (!firstDragAt) firstDragAt = float(s.time());
    }
    return FindTapPoint(s.world(), "level:1").has_value();
  }, 60 * 60);
  ASSERT_TRUE(marker) << "the marker never came into view";
  ASSERT_TRUE(firstDragAt) << "no drag";
  EXPECT_GE(*firstDragAt, WholeGameBot::kMarkerPatience) << "the bot waits before it drags";
  EXPECT_LT(map->MapCamera->transform().position().y, far);
  EXPECT_GT(framesDown, 10) << "a drag slides over many frames";

  // The marker shows: tapped, the start panel's Play, the level.
  ASSERT_TRUE(s.RunUntil([] { return mainscript::Instance() != nullptr; }, 60 * 30));
  EXPECT_EQ(mainscript::Instance()->currentLevel, 1);
}

}  // namespace
}  // namespace cub::test
