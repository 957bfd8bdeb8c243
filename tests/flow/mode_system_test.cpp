// The generic state machine under the status register: order of leaving and entering, and the
// refused operations with their log lines.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "flow/event_register.h"
#include "flow/mode_system.h"
#include "platform/core/log.h"

namespace {
using cub::GameState;

enum class Light { Off, Red, Green };
struct Panel {
  std::vector<std::string> trace;
};
using Machine = cub::ModeSystem<Light, Panel>;

// Records, on its owner, each leave and enter with the machine's tag at that moment.
struct Recording : cub::ModeStateBase<Light, Panel> {
  std::string name;
  void DoBeforeLeaving() override { Note("leave"); }
  void DoBeforeEntering() override { Note("enter"); }
  void Note(const std::string& what) {
    Owner()->trace.push_back(what + " " + name + " at " + std::to_string(int(MSystem->StateTag())));
  }
};
struct Other : cub::ModeStateBase<Light, Panel> {};

std::shared_ptr<Recording> Add(Machine& m, Light tag, std::string name) {
  auto s = m.AddState<Recording>(tag);
  s->name = std::move(name);
  return s;
}

TEST(ModeSystem, LeavesTheOldStateThenEntersTheNewWithTheTagAlreadySet) {
  Panel panel;
  Machine m(&panel);
  EXPECT_EQ(m.StateTag(), Light::Off);
  EXPECT_EQ(m.CurrentState(), nullptr);
  auto red = Add(m, Light::Red, "red");
  Add(m, Light::Green, "green");

  m.SetState(Light::Red);
  m.SetState(Light::Green);
  m.SetState(Light::Green);  // no test for an unchanged tag: leave and enter again
  EXPECT_EQ(panel.trace, (std::vector<std::string>{"enter red at 1", "leave red at 2", "enter green at 2",
                                                   "leave green at 2", "enter green at 2"}));
  EXPECT_EQ(m.GetState<Recording>(Light::Red), red);
  EXPECT_EQ(red->Owner(), &panel);
}

TEST(ModeSystem, StateOutlivingItsMachineForgetsIt) {
  Panel panel;
  std::shared_ptr<Recording> kept;
  {
    Machine m(&panel);
    kept = Add(m, Light::Red, "red");
    ASSERT_EQ(kept->MSystem, &m);
  }
  EXPECT_EQ(kept->MSystem, nullptr);
  EXPECT_EQ(kept->Owner(), nullptr);
}

// Each refused operation logs its error and leaves the machine as it was.
TEST(ModeSystem, RefusedOperationsLogAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Machine&)> act;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"second state under a tag", [](Machine& m) { m.AddState<Other>(Light::Red); }, "已存在不要重复添加"},
      {"delete an unknown tag", [](Machine& m) { m.DeleteState(Light::Green); }, "不存在"},
      {"set an unknown tag", [](Machine& m) { m.SetState(Light::Green); }, "不存在状态:2"},
      {"get as another type", [](Machine& m) { EXPECT_EQ(m.GetState<Other>(Light::Red), nullptr); },
       "State 1 is not of the requested type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Panel panel;
    Machine m(&panel);
    auto red = Add(m, Light::Red, "red");
    m.SetState(Light::Red);
    eng::LogCapture log;
    c.act(m);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, c.error);
    EXPECT_EQ(m.StateTag(), Light::Red);
    EXPECT_EQ(m.CurrentState(), red);
    EXPECT_EQ(m.GetState<Recording>(Light::Red), red);
    EXPECT_FALSE(m.HasState(Light::Green));
  }
}

// Setting through the machine itself skips the register's creation of state objects.
TEST(ModeSystem, RegisterMachineNamesTheMissingStatus) {
  cub::EventRegister::Reset();
  eng::LogCapture log;
  cub::EventRegister::Instance().States().SetState(GameState::Pause);
  EXPECT_TRUE(log.Contains("不存在状态:Pause"));
  EXPECT_EQ(cub::EventRegister::Instance().States().StateTag(), GameState::Map);
  cub::EventRegister::Reset();
}

}  // namespace
