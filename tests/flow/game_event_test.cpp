// The per-scene access point in real scene loads: the map scene sets Map once loaded, a second
// GameEvent removes itself, and each scene starts with a fresh table of handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/event_register.h"
#include "flow/game_event.h"
#include "flow_fixture.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace {
using cub::EventRegister;
using cub::GameEvent;
using cub::GameState;

int g_mapEntries = 0;

// The map scene's wiring as the game has it: attaches to Enter of Map while enabled, discards
// the register when disabled.
struct MapWiring : eng::Component {
  void OnEnable() override {
    EventRegister::Instance().GetState(GameState::Map)->Enter.Add([] { ++g_mapEntries; });
  }
  void OnDisable() override { EventRegister::Clear(); }
};

void AddGameEvent(eng::World& w, const char* name = "GameEvent") {
  w.CreateObject(name).AddComponent<GameEvent>();
}

class GameEventScenes : public test::FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    g_mapEntries = 0;
    eng::Scenes::Register("map", [](eng::World& w) {
      AddGameEvent(w);
      w.CreateObject("Wiring").AddComponent<MapWiring>();
    });
    eng::Scenes::Register("game", [](eng::World& w) { AddGameEvent(w); });
    eng::Scenes::Register("Map", [](eng::World& w) { AddGameEvent(w); });
    eng::Scenes::Register("twoEvents", [](eng::World& w) {
      AddGameEvent(w, "First");
      AddGameEvent(w, "Second");
    });
  }
  void Load(const std::string& scene) {
    world.LoadScene(scene);
    Frame();
    ASSERT_EQ(world.activeScene(), scene);
  }
};

TEST_F(GameEventScenes, OnlyTheSceneNamedMapSetsMap) {
  struct Case {
    std::string scene;
    GameState after;
  };
  for (const Case& c : {Case{"map", GameState::Map}, Case{"game", GameState::Playing},
                        Case{"Map", GameState::Playing}}) {
    SCOPED_TRACE(c.scene);
    Load("game");
    GameEvent::SetGameStatus(GameState::Playing);
    Load(c.scene);
    EXPECT_EQ(GameEvent::GameStatus(), c.after);
    ASSERT_NE(GameEvent::Instance(), nullptr);
    EXPECT_EQ(GameEvent::Instance()->object().name(), "GameEvent");  // the new scene's one
  }
}

TEST_F(GameEventScenes, SecondGameEventInASceneDestroysItsOwnObject) {
  Load("twoEvents");
  ASSERT_NE(GameEvent::Instance(), nullptr);
  EXPECT_EQ(GameEvent::Instance()->object().name(), "First");
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_NE(world.Find("First"), nullptr);
}

// A surviving GameEvent stays the access point; while it is disabled it does not listen, and the
// map scene's own one removes itself, so nothing sets Map.
TEST_F(GameEventScenes, DisabledGameEventIgnoresSceneLoads) {
  eng::Object& keeper = world.CreateObject("Keeper");
  keeper.AddComponent<GameEvent>();
  world.DontDestroyOnLoad(keeper);
  keeper.SetActive(false);
  GameEvent::SetGameStatus(GameState::Pause);
  Load("map");
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Pause);
  EXPECT_EQ(GameEvent::Instance()->object().name(), "Keeper");
  EXPECT_EQ(world.Find("GameEvent"), nullptr);
}

// Map handlers are attached again with every map scene; the previous scene's ones were dropped
// with the register, so each load into the map enters Map exactly once.
TEST_F(GameEventScenes, EachMapLoadRunsOnlyThatScenesHandlers) {
  Load("map");
  EXPECT_EQ(g_mapEntries, 1);
  Load("game");
  EXPECT_EQ(g_mapEntries, 1);
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);  // the map's register was discarded
  GameEvent::SetGameStatus(GameState::Playing);
  Load("map");
  EXPECT_EQ(g_mapEntries, 2);
  Load("map");  // map to map: the old wiring clears before the new one attaches
  EXPECT_EQ(g_mapEntries, 3);
  EXPECT_EQ(EventRegister::Instance().GetState(GameState::Map)->Enter.Count(), 1u);
}

}  // namespace
