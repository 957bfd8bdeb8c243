// The status register: entry handlers, nested changes, the ChangeState hook and discarding the
// register between scenes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/event_register.h"
#include "flow/game_event.h"
#include "flow_fixture.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace {
using cub::EventRegister;
using cub::GameEvent;
using cub::GameState;
using cub::GameStateBase;

using StatusRegister = test::FlowTest;

std::shared_ptr<GameStateBase> State(GameState s) { return EventRegister::Instance().GetState(s); }

TEST_F(StatusRegister, AfterClearStatusReadsMapAndSettingOneRunsNoOldHandler) {
  int oldHandlerRuns = 0;
  State(GameState::Playing)->Enter.Add([&] { ++oldHandlerRuns; });
  GameEvent::SetGameStatus(GameState::Playing);
  ASSERT_EQ(oldHandlerRuns, 1);

  EventRegister::Clear();
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
  EXPECT_FALSE(EventRegister::Instance().States().HasState(GameState::Playing));

  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
  EXPECT_TRUE(EventRegister::Instance().States().HasState(GameState::Playing));
  EXPECT_EQ(oldHandlerRuns, 1);
}

TEST_F(StatusRegister, SettingTheCurrentStatusAgainRunsItsHandlersAgain) {
  eng::LogCapture log;
  int runs = 0;
  State(GameState::Playing)->Enter.Add([&] { ++runs; });
  GameEvent::SetGameStatus(GameState::Playing);
  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(runs, 2);
  int lines = 0;
  for (auto& l : log.lines()) lines += l.level == eng::LogLevel::Debug && l.text == "currentState : Playing";
  EXPECT_EQ(lines, 2);
}

// Entering WaitAfterClose sets Playing at once: Playing is entered inside the outer change, the
// later WaitAfterClose handlers see Playing, and the hook reports Playing both times.
TEST_F(StatusRegister, NestedChangeRunsToCompletionInsideTheOuterEntry) {
  std::vector<std::string> trace;
  State(GameState::WaitAfterClose)->Enter.Add([] { GameEvent::SetGameStatus(GameState::Playing); });
  State(GameState::WaitAfterClose)->Enter.Add(
      [&] { trace.push_back("WaitAfterClose handler sees " + cub::ToString(GameEvent::GameStatus())); });
  State(GameState::Playing)->Enter.Add([&] { trace.push_back("Playing entered"); });
  GameStateBase::ChangeState.Subscribe([&](GameState s) { trace.push_back("hook " + cub::ToString(s)); });

  GameEvent::SetGameStatus(GameState::WaitAfterClose);

  EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
  EXPECT_EQ(trace, (std::vector<std::string>{"Playing entered", "hook Playing",
                                             "WaitAfterClose handler sees Playing", "hook Playing"}));
}

TEST_F(StatusRegister, HandlersRunInAttachmentOrderAndDetachOneAtATime) {
  std::vector<std::string> trace;
  auto first = State(GameState::WinMenu)->Enter.Add([&] { trace.push_back("first"); });
  State(GameState::WinMenu)->Enter.Add([&] { trace.push_back("second"); });
  GameEvent::SetGameStatus(GameState::WinMenu);
  EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));

  trace.clear();
  State(GameState::WinMenu)->Enter.Remove(first);
  GameEvent::SetGameStatus(GameState::WinMenu);
  EXPECT_EQ(trace, (std::vector<std::string>{"second"}));
}

// A handler that detaches itself (the ten-moves warning does) runs once.
TEST_F(StatusRegister, HandlerDetachingItselfRunsOnce) {
  int runs = 0;
  auto handle = std::make_shared<cub::EnterEvent::Handle>();
  *handle = State(GameState::Playing)->Enter.Add([&runs, handle] {
    ++runs;
    State(GameState::Playing)->Enter.Remove(*handle);
  });
  GameEvent::SetGameStatus(GameState::Playing);
  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(runs, 1);
}

// The register is rebuilt with every scene; a handle kept from an earlier one must not detach
// the handler a later component attached.
TEST_F(StatusRegister, HandleFromADiscardedRegisterDetachesNothing) {
  auto stale = State(GameState::Playing)->Enter.Add([] {});
  EventRegister::Clear();
  int runs = 0;
  State(GameState::Playing)->Enter.Add([&] { ++runs; });
  State(GameState::Playing)->Enter.Remove(stale);
  GameEvent::SetGameStatus(GameState::Playing);
  EXPECT_EQ(runs, 1);
}

TEST_F(StatusRegister, HandlerBoundToADestroyedComponentIsNotCalled) {
  struct Listener : eng::Component {};
  eng::Object& o = world.CreateObject("Listener");
  auto& listener = o.AddComponent<Listener>();
  int runs = 0;
  State(GameState::GameOver)->Enter.Add(listener.ref<Listener>(), [&] { ++runs; });
  world.Destroy(o);  // reads as gone at once, removed at the end of the frame
  GameEvent::SetGameStatus(GameState::GameOver);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(State(GameState::GameOver)->Enter.Empty());
}

// The hook is process-wide (the interstitial component survives scene changes): discarding the
// register keeps its subscribers.
TEST_F(StatusRegister, ChangeStateHookOutlivesClear) {
  std::vector<GameState> seen;
  GameStateBase::ChangeState.Subscribe([&](GameState s) { seen.push_back(s); });
  GameEvent::SetGameStatus(GameState::PrePlayBanner);
  EventRegister::Clear();
  GameEvent::SetGameStatus(GameState::WinMenu);
  EXPECT_EQ(seen, (std::vector<GameState>{GameState::PrePlayBanner, GameState::WinMenu}));
}

// A handler may end the scene's register; the change in progress still finishes (later handlers
// and the hook run), and the next access finds a fresh register.
TEST_F(StatusRegister, ClearInsideAHandlerLetsTheChangeFinish) {
  std::vector<std::string> trace;
  State(GameState::GameOver)->Enter.Add([&] {
    trace.push_back("clear");
    EventRegister::Clear();
  });
  State(GameState::GameOver)->Enter.Add([&] { trace.push_back("second"); });
  GameStateBase::ChangeState.Subscribe([&](GameState s) { trace.push_back("hook " + cub::ToString(s)); });
  GameEvent::SetGameStatus(GameState::GameOver);
  EXPECT_EQ(trace, (std::vector<std::string>{"clear", "second", "hook GameOver"}));
  EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
}

TEST_F(StatusRegister, StatusNamesAreTheGamesVocabulary) {
  const std::vector<std::string> names = {
      "Map",   "PlayMenu",    "Playing",   "OutOfMoves", "GameOver",     "PreFailed",
      "Pause", "WinProccess", "WinBanner", "WinMenu",    "WaitForPopup", "WaitAfterClose",
      "BlockedGame", "Tutorial", "PrePlayBanner", "WaitForTarget2"};
  for (int i = 0; i < static_cast<int>(names.size()); ++i)
    EXPECT_EQ(cub::ToString(static_cast<GameState>(i)), names[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(cub::ToString(static_cast<GameState>(16)), "16");
}

}  // namespace
