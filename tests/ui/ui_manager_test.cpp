// The panel manager against the real panel templates: a panel is built on first open and kept,
// a closed one is reopened, the canvas comes from the scene or its template, a scene change or
// Dispose throws the panels away, and an unknown tag is one log line and nothing else.
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include "content/templates_panels.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/ui_factory.h"
#include "ui/mono_sington.h"
#include "ui/ui_base.h"
#include "ui/ui_config.h"
#include "ui/ui_panel.h"

namespace {

using cub::UiManager;
using cub::UiTag;

// The world is a member, so it is built before SetUp and outlives TearDown: the manager is reset
// while its world still exists. Tests tick that world directly, without a driver.
class UiManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // State left by the previous test is cleared before this one registers its templates and
    // scene.
    eng::ProcessState::ResetAll();
    cub::RegisterPanelTemplates();
    eng::Scenes::Register("empty", [](eng::World&) {});
    UiManager::Install(world);
  }
  void TearDown() override { UiManager::Reset(); }
  void Frame() { world.Tick(1.f / 60); }
  eng::World world;
};

TEST_F(UiManagerTest, FirstOpenBuildsThePanelUnderItsCanvasAndLaterOpensReuseIt) {
  UiManager& ui = UiManager::Instance();
  EXPECT_EQ(ui.GetUi(UiTag::MenuWin), nullptr);
  eng::Object* win = ui.OpenUi(UiTag::MenuWin);
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->name(), "MenuWin") << "named like its template, without a copy suffix";
  ASSERT_NE(win->parent(), nullptr);
  EXPECT_EQ(win->parent()->name(), "WorldCanvas") << "the canvas was made from its template";
  EXPECT_NE(win->parent()->GetComponent<eng::Canvas>(), nullptr);
  // Pointer equality is the proof of reuse: a second build would give another object.
  EXPECT_EQ(ui.OpenUi(UiTag::MenuWin), win);

  EXPECT_EQ(ui.CloseUi(UiTag::MenuWin), win);
  EXPECT_FALSE(win->activeSelf());
  EXPECT_EQ(ui.OpenUi(UiTag::MenuWin), win) << "a closed panel is reopened, not rebuilt";
  EXPECT_TRUE(win->activeSelf());
  EXPECT_TRUE(win->GetComponent<cub::UiBase>()->opening()) << "and plays its opening again";
  // Thirty frames are half a second, within which the opening must end.
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_FALSE(win->GetComponent<cub::UiBase>()->opening());

  // Another panel on the same canvas uses it; a panel of the other canvas gets its own.
  EXPECT_EQ(ui.OpenUi(UiTag::PlayMenu)->parent(), win->parent());
  // MenuWin and PlayMenu share WorldCanvas, while MenuRetry belongs to CanvasMenu, so this open
  // has to bring in a second canvas.
  EXPECT_EQ(ui.OpenUi(UiTag::MenuRetry)->parent()->name(), "CanvasMenu");
}

TEST_F(UiManagerTest, ACanvasAlreadyInTheSceneIsUsed) {
  auto& own = eng::ui::MakeCanvas(world, "CanvasMenu", {540, 960});
  // Half of 540 by 960. A panel left at the world's origin would have the local position (-270,
  // -480, 0), so the zero expected below shows that it was placed relative to its canvas.
  own.transform().SetPosition({270, 480, 0});  // a screen canvas sits over the screen's middle
  eng::Object* notice = UiManager::Instance().OpenUi(UiTag::NoticeLittle);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->parent(), &own.object());
  EXPECT_EQ(notice->transform().localPosition(), (eng::Vec3{0, 0, 0})) << "in the canvas's middle, not at the world's origin";
}

// Closing, reading or deleting a tag that was never opened must be harmless and must not build the
// panel.
TEST_F(UiManagerTest, NeverOpenedTagsGiveNothingAndDeleteForgetsAPanel) {
  UiManager& ui = UiManager::Instance();
  EXPECT_EQ(ui.CloseUi(UiTag::Notice), nullptr);
  EXPECT_EQ(ui.GetUi(UiTag::Notice), nullptr);
  ui.DeleteUi(UiTag::Notice);  // nothing to do
  eng::Object* tutorial = ui.OpenUi(UiTag::Tutorial);
  ui.DeleteUi(UiTag::Tutorial);
  // Read before any tick, while the destroyed object can still be asked; the scene change test
  // further down holds a Ref instead.
  EXPECT_TRUE(tutorial->IsDestroyed());
  EXPECT_EQ(ui.GetUi(UiTag::Tutorial), nullptr);
  EXPECT_NE(ui.OpenUi(UiTag::Tutorial), nullptr) << "built anew";
}

TEST_F(UiManagerTest, AnUnknownTagIsOneLogLineAndNothingElse) {
  // Taken before the open, so the equal count afterwards shows that neither a panel nor a canvas
  // was made for the unknown tag.
  const std::size_t before = world.ObjectCount();
  eng::LogCapture log;
  EXPECT_EQ(UiManager::Instance().OpenUi(UiTag(99)), nullptr);
  EXPECT_TRUE(log.Contains("not find key"));
  EXPECT_TRUE(log.Contains("no panel for tag 99"));
  EXPECT_EQ(world.ObjectCount(), before);
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag(99)), nullptr);
}

TEST_F(UiManagerTest, DisposeAndASceneChangeThrowThePanelsAway) {
  eng::Object* pause = UiManager::Instance().OpenUi(UiTag::MenuPause);
  UiManager::Instance().Dispose();
  // Existing reports the missing manager without making one; the Instance call below does make
  // one, which is why the order of these checks matters.
  EXPECT_EQ(UiManager::Existing(), nullptr);
  EXPECT_TRUE(pause->IsDestroyed());
  // The capture has to start before Instance, since creating the new manager is what loads the
  // table and logs.
  eng::LogCapture log;
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag::MenuPause), nullptr) << "a new manager starts empty";
  EXPECT_TRUE(log.Contains("It has existed")) << "the table is loaded again and keeps its rows";
  // The second load meets tags that are already there and must not add them again, so the count
  // stays at 13 and does not become 26.
  EXPECT_EQ(cub::UiConfig::Count(), 13u);

  eng::Object* win = UiManager::Instance().OpenUi(UiTag::MenuWin);
  const eng::Ref<eng::Object> winRef = win->ref();  // the object itself is freed with its scene
  world.LoadScene("empty");
  // The effects of the scene change are checked after one tick. The Ref then tests false, where
  // the raw pointer could no longer be followed.
  Frame();
  EXPECT_FALSE(winRef);
  EXPECT_EQ(UiManager::Existing(), nullptr);
  eng::Object* again = UiManager::Instance().OpenUi(UiTag::MenuWin);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, win);
  EXPECT_FALSE(again->IsDestroyed());
}

// The old scene's panels must go without taking along those the new scene opens during its own
// build. If the clean-up ran after the build and cleared everything, PlayMenu would be lost
// together with MenuPause.
TEST_F(UiManagerTest, APanelTheNewSceneOpensWhileItIsBuiltIsKept) {
  const eng::Ref<eng::Object> old = UiManager::Instance().OpenUi(UiTag::MenuPause)->ref();
  eng::Object* opened = nullptr;
  // The builder writes to a local of this test through a reference, so the scene may be loaded
  // only while the test body runs.
  eng::Scenes::Register("opens", [&](eng::World&) { opened = UiManager::Instance().OpenUi(UiTag::PlayMenu); });
  world.LoadScene("opens");
  Frame();
  ASSERT_NE(opened, nullptr);
  EXPECT_FALSE(old);
  EXPECT_FALSE(opened->IsDestroyed());
  ASSERT_NE(UiManager::Existing(), nullptr);
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag::PlayMenu), opened);
  EXPECT_EQ(UiManager::Instance().GetUi(UiTag::MenuPause), nullptr);
}

// Each Dequeue runs at most one action, the oldest: ran goes from {} to {1} to {1, 2}.
TEST_F(UiManagerTest, QueuedActionsRunOneAtATimeInOrder) {
  std::vector<int> ran;
  UiManager& ui = UiManager::Instance();
  ui.Dequeue();  // empty: nothing
  ui.Enqueue([&] { ran.push_back(1); });
  ui.Enqueue([&] { ran.push_back(2); });
  ui.Dequeue();
  EXPECT_EQ(ran, std::vector<int>{1});
  ui.Dequeue();
  // The queue is empty again, so this call must leave ran as it is.
  ui.Dequeue();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

// Runs without the fixture and therefore loads the table itself. Five rows are compared in full;
// for the tags in kAllPanelTags only the presence of a row is checked, so a wrong path in one of
// the others would pass here.
TEST(UiConfig, TheTableHasEveryTagWithItsPathAndCanvas) {
  cub::UiConfig::LoadConfig();
  struct Row { UiTag tag; const char* path; const char* canvas; };
  for (const Row& r : {Row{UiTag::PlayMenu, "UiPrefabs/MenuPlay", "WorldCanvas"},
                       Row{UiTag::Setting, "UiPrefabs/MenuSettings", "WorldCanvas"},
                       Row{UiTag::NoticeLittle, "UiPrefabs/NoticeLittle", "CanvasMenu"},
                       Row{UiTag::MenuPause, "UiPrefabs/MenuPause", "WorldCanvas"},
                       Row{UiTag::MenuRetry, "UiPrefabs/MenuRetry", "CanvasMenu"}}) {
    auto row = cub::UiConfig::GetData(r.tag);
    // Stops the test before a missing row is dereferenced below.
    ASSERT_TRUE(row) << cub::ToString(r.tag);
    EXPECT_EQ(row->TemplatePath, r.path);
    EXPECT_EQ(row->CanvasPath, r.canvas);
    EXPECT_TRUE(row->CoverMap);
  }
  for (UiTag t : cub::kAllPanelTags) EXPECT_TRUE(cub::UiConfig::GetData(t)) << cub::ToString(t);
}

// The count belongs to the object and is not static, so a new instance starts again from 0 and
// shows 1 after its Init.
struct Counter : cub::MonoSington<Counter> {
  int inits = 0;
  void Init() override { ++inits; }
};

TEST(MonoSington, OneObjectUnderTheRootSurvivingSceneLoads) {
  eng::World w;
  eng::Scenes::Register("empty", [](eng::World&) {});
  Counter& a = Counter::Instance(w);
  EXPECT_EQ(&Counter::Instance(w), &a);
  EXPECT_EQ(a.inits, 1);
  // The object is named after the C++ type with its namespace, so renaming Counter or moving it
  // out of the unnamed namespace changes this string.
  EXPECT_EQ(a.object().name(), "(anonymous namespace)::Counter");
  ASSERT_NE(a.object().parent(), nullptr);
  EXPECT_EQ(a.object().parent()->name(), "MonoSington");
  w.LoadScene("empty");
  w.Tick(1.f / 60);
  // Loading a scene throws the panels of UiManager away, but this object has to come through the
  // same load and tick unchanged.
  EXPECT_EQ(Counter::Existing(), &a);
  a.Dispose();
  EXPECT_EQ(Counter::Existing(), nullptr);
  // Had Dispose kept the old object and Init run on it again, the count would be 2.
  EXPECT_EQ(Counter::Instance(w).inits, 1) << "a fresh one";
}

}  // namespace
