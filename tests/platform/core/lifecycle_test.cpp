// The order of lifecycle notifications and the tick, as game code relies on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace {
using eng::Object;
using eng::World;

std::vector<std::string> g_log;

struct Probe : eng::Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void Update() override { g_log.push_back(id + ".Update"); }
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// A sibling looked up in Awake must already exist: templates wire before Awake.
struct NeedsSibling : eng::Component {
  bool sawSibling = false;
  void Awake() override { sawSibling = object().GetComponent<Probe>() != nullptr; }
};

// One frame's notifications, without those whose names contain one of the words left out.
std::vector<std::string> FrameLog(World& w, std::initializer_list<std::string_view> leftOut) {
  g_log.clear();
  w.Tick(0.02f);
  std::erase_if(g_log, [&](const std::string& l) {
    return std::any_of(leftOut.begin(), leftOut.end(), [&](std::string_view word) { return l.find(word) != std::string::npos; });
  });
  return g_log;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  World world;
};

TEST_F(Lifecycle, TemplateRunsAwakeAndEnableInsideInstantiateStartBeforeFirstUpdate) {
  eng::Templates::Register("Test/Probe", [](World& w) -> Object& {
    Object& o = w.CreateObject("Probe");
    o.AddComponent<NeedsSibling>();
    o.AddComponent<Probe>("p");
    Object& child = w.CreateObject("Child", &o);
    child.AddComponent<Probe>("c");
    return o;
  });
  Object* o = world.Instantiate("Test/Probe", {1, 2, 0});
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Probe(Clone)");
  EXPECT_EQ(o->transform().position(), eng::Vec3(1, 2, 0));
  EXPECT_TRUE(o->GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  g_log.clear();
  world.Tick(0.02f);  // exactly one fixed step; FixedUpdate waits for Start
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
  g_log.clear();
  world.Tick(0.02f);
  EXPECT_EQ(g_log.front(), "p.FixedUpdate");
  EXPECT_EQ(world.Instantiate("Test/Missing"), nullptr);
}

// What prepare changes on the placed copy holds from its first notification on: a component it
// disables wakes but is not enabled until switched on; the batch of Awakes still runs in order.
TEST_F(Lifecycle, InstantiatePrepareChangesTheCopyBeforeItWakes) {
  eng::Templates::Register("Test/Pair", [](World& w) -> Object& {
    Object& o = w.CreateObject("Pair");
    o.AddComponent<Probe>("a");
    o.AddComponent<Probe>("b");
    return o;
  });
  Object& parent = world.CreateObject("Parent");
  parent.transform().SetPosition({10, 0, 0});
  bool sawPlacedAndAsleep = false;
  Object* o = world.Instantiate("Test/Pair", {1, 2, 0}, 0, &parent, [&](Object& copy) {
    sawPlacedAndAsleep = copy.parent() == &parent && copy.transform().position() == eng::Vec3(1, 2, 0) &&
                         copy.name() == "Pair(Clone)" && g_log.empty();
    copy.GetComponents<Probe>()[1]->SetEnabled(false);
  });
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(sawPlacedAndAsleep);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake"}));
  g_log.clear();
  world.Tick(1 / 60.f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
  g_log.clear();
  o->GetComponents<Probe>()[1]->SetEnabled(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"b.OnEnable"}));
  // Copies made one after another, each waking before the next is made (the batch lists are
  // used again).
  g_log.clear();
  for (int i = 0; i < 3; ++i) world.Instantiate("Test/Pair");
  EXPECT_EQ(g_log.size(), 12u);
  EXPECT_EQ(g_log[4], "a.Awake");
}

TEST_F(Lifecycle, DeactivationDisablesSubtreeAndReactivationEnablesWithoutSecondAwake) {
  Object& parent = world.CreateObject("P");
  Object& child = world.CreateObject("C", &parent);
  child.AddComponent<Probe>("c");
  g_log.clear();
  parent.SetActive(false);
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  world.Tick(1 / 60.f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
  g_log.clear();
  parent.SetActive(true);
  world.Tick(1 / 60.f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyReadsAsGoneAtOnceAndIsRemovedAtEndOfFrame) {
  Object& o = world.CreateObject("Bubble");
  auto& p = o.AddComponent<Probe>("b");
  eng::Ref<Object> ref = o.ref();
  eng::Ref<Probe> pref = p.ref<Probe>();
  world.Tick(1 / 60.f);
  g_log.clear();

  struct Destroyer : eng::Component {
    eng::Ref<Object> victim;
    bool sawGone = false;
    std::size_t countAfter = 0;
    void Update() override {
      if (auto* v = victim.get()) {
        world().Destroy(*v);
        sawGone = !victim && world().Find("Bubble") == nullptr;
        countAfter = world().ObjectCount();
      }
    }
  };
  auto& d = world.CreateObject("D").AddComponent<Destroyer>();
  d.victim = ref;
  const std::size_t before = world.ObjectCount();
  world.Tick(1 / 60.f);  // Destroyer starts; bubble updates first (it was created earlier)
  world.Tick(1 / 60.f);
  EXPECT_TRUE(d.sawGone);
  EXPECT_FALSE(pref);
  EXPECT_EQ(d.countAfter, before);          // still in the world during the frame...
  EXPECT_EQ(world.ObjectCount(), before - 1);  // ...and gone after it
  // Notifications at removal: disabled, then destroyed; no Update after the destroy call.
  std::vector<std::string> tail(g_log.end() - 2, g_log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"b.OnDisable", "b.OnDestroy"}));
  // Freed targets stay gone for every reference, also converted ones and once new objects
  // (which may take the freed memory) exist.
  eng::Ref<eng::Component> base = pref;
  for (int i = 0; i < 8; ++i) world.CreateObject("Bubble").AddComponent<Probe>("n");
  EXPECT_FALSE(ref);
  EXPECT_FALSE(base);
  EXPECT_EQ(pref.get(), nullptr);
  EXPECT_TRUE(base == pref);
}

// Many objects and components destroyed in one frame, some listed twice (a child destroyed with
// its parent), some holding a disabled component that never started: the survivors keep their
// creation order in the tag index and in every per-frame pass, and nothing freed is visited.
TEST_F(Lifecycle, DestroyingManyInOneFrameKeepsTheRestInOrder) {
  std::vector<Object*> balls;
  for (int i = 0; i < 8; ++i) {
    Object& o = world.CreateObject("o" + std::to_string(i));
    o.SetTag("Ball");
    o.AddComponent<Probe>("p" + std::to_string(i));
    o.AddComponent<Probe>("q" + std::to_string(i)).SetEnabled(false);  // never starts
    balls.push_back(&o);
  }
  Object& child = world.CreateObject("k", balls[5]);
  child.SetTag("Ball");
  child.AddComponent<Probe>("k");
  world.Tick(0.02f);
  world.Destroy(*balls[1]);
  world.Destroy(child);
  world.Destroy(*balls[5]);
  world.Destroy(*balls[3]->GetComponent<Probe>());  // p3 alone
  world.Destroy(*balls[6]);
  const std::size_t before = world.ObjectCount();
  world.Tick(0.02f);
  EXPECT_EQ(world.ObjectCount(), before - 4);
  std::vector<std::string> tagged;
  for (Object* o : world.FindGameObjectsWithTag("Ball")) tagged.push_back(o->name());
  EXPECT_EQ(tagged, (std::vector<std::string>{"o0", "o2", "o3", "o4", "o7"}));
  // The disabled ones start when enabled, in creation order, after the ones still running.
  for (Object* o : world.FindGameObjectsWithTag("Ball"))
    for (Probe* p : o->GetComponents<Probe>()) p->SetEnabled(true);
  EXPECT_EQ(FrameLog(world, {"Fixed", "Late", "OnEnable"}),
            (std::vector<std::string>{"q0.Start", "q2.Start", "q3.Start", "q4.Start", "q7.Start", "p0.Update",
                                      "q0.Update", "p2.Update", "q2.Update", "q3.Update", "p4.Update", "q4.Update",
                                      "p7.Update", "q7.Update"}));
}

// An object destroyed from another's OnDestroy is notified like any other before it is freed,
// also when that goes on for several rounds (a chain a -> b -> c) and when the next one is
// destroyed from OnDisable; an object whose destroyer ran in the same round is freed too.
TEST_F(Lifecycle, ObjectsDestroyedFromOnDestroyAreNotifiedBeforeTheyAreFreed) {
  struct DestroysNext : Probe {
    using Probe::Probe;
    eng::Ref<Object> next;
    bool fromDisable = false;
    void OnDisable() override {
      Probe::OnDisable();
      if (fromDisable)
        if (auto* n = next.get()) world().Destroy(*n);
    }
    void OnDestroy() override {
      Probe::OnDestroy();
      if (!fromDisable)
        if (auto* n = next.get()) world().Destroy(*n);
    }
  };
  Object& a = world.CreateObject("A");
  Object& b = world.CreateObject("B");
  Object& c = world.CreateObject("C");
  Object& d = world.CreateObject("D");
  auto& pa = a.AddComponent<DestroysNext>("a");
  auto& pb = b.AddComponent<DestroysNext>("b");
  auto& pc = c.AddComponent<DestroysNext>("c");
  d.AddComponent<Probe>("d");
  pa.next = b.ref();
  pb.next = c.ref();
  pc.next = d.ref();
  pc.fromDisable = true;
  world.Tick(1 / 60.f);
  g_log.clear();
  eng::Ref<Object> watchD = d.ref();
  world.Destroy(a);
  world.Tick(1 / 60.f);
  std::erase_if(g_log, [](const std::string& l) { return l.find("Update") != std::string::npos; });
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                                             "c.OnDisable", "c.OnDestroy", "d.OnDisable", "d.OnDestroy"}));
  EXPECT_FALSE(watchD);
  EXPECT_TRUE(watchD.weak().expired()) << "freed at the end of the frame";
  EXPECT_EQ(world.Find("D"), nullptr);
}

// Components whose per-frame callbacks are the empty defaults are not called again; the others
// keep creation order, also with components added, destroyed and deactivated between frames.
struct LateOnly : eng::Component {
  std::string id;
  explicit LateOnly(std::string i) : id(std::move(i)) {}
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};
struct Silent : eng::Component {};

TEST_F(Lifecycle, PerFrameCallbacksKeepCreationOrderAcrossChanges) {
  Object& o = world.CreateObject("o");
  o.AddComponent<Probe>("a");
  o.AddComponent<Silent>();
  o.AddComponent<LateOnly>("b");
  Object& other = world.CreateObject("other");
  auto& c = other.AddComponent<Probe>("c");
  world.Tick(0.02f);
  g_log.clear();
  auto frame = [&] { return FrameLog(world, {"Fixed"}); };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate"}));
  o.AddComponent<LateOnly>("d");  // starts next frame, after the older ones
  EXPECT_EQ(frame(), (Log{"a.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
  other.SetActive(false);
  EXPECT_EQ(frame(), (Log{"a.Update", "a.LateUpdate", "b.LateUpdate", "d.LateUpdate"}));
  other.SetActive(true);
  world.Destroy(*o.GetComponent<LateOnly>());
  EXPECT_EQ(frame(), (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
  world.Destroy(o);
  world.Tick(0.02f);
  EXPECT_EQ(frame(), (Log{"c.Update", "c.LateUpdate"}));
  EXPECT_TRUE(c.isActiveAndEnabled());
}

// A component that overrides Update and then says it has no more per-frame work is not called
// again, even across deactivation; its LateUpdate and the others' order stay.
struct Finishes : eng::Component {
  std::string id;
  int updatesLeft;
  Finishes(std::string i, int n) : id(std::move(i)), updatesLeft(n) {}
  void Update() override {
    g_log.push_back(id + ".Update");
    if (--updatesLeft == 0) StopUpdates();
  }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
};

TEST_F(Lifecycle, StoppedUpdatesAreNotCalledAgain) {
  Object& o = world.CreateObject("o");
  o.AddComponent<Finishes>("a", 2);
  o.AddComponent<Probe>("p");
  world.Tick(0.02f);  // starts; a's first Update
  g_log.clear();
  auto frame = [&] { return FrameLog(world, {"Fixed"}); };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.Update", "p.Update", "a.LateUpdate", "p.LateUpdate"}));
  EXPECT_EQ(frame(), (Log{"p.Update", "a.LateUpdate", "p.LateUpdate"}));
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(frame(), (Log{"p.Update", "a.LateUpdate", "p.LateUpdate"}));
}

// A component starts in the first frame its object is active and it is enabled, and from then
// on takes its place among the others by creation order, however late it starts. One that a
// Start activates further down the list starts in the same pass; one above it, a frame later.
struct Activator : eng::Component {
  std::string id;
  eng::Ref<Object> target;
  Activator(std::string i, eng::Ref<Object> t) : id(std::move(i)), target(std::move(t)) {}
  void Start() override {
    g_log.push_back(id + ".Start");
    target->SetActive(true);
  }
  void Update() override { g_log.push_back(id + ".Update"); }
};

TEST_F(Lifecycle, LateStartersTakeTheirCreationPlaceInEveryPhase) {
  Object& early = world.CreateObject("early");
  early.SetActive(false);
  early.AddComponent<Probe>("e");
  world.CreateObject("a").AddComponent<Probe>("a");
  Object& late = world.CreateObject("late");
  late.SetActive(false);
  late.AddComponent<Probe>("l");
  auto& off = world.CreateObject("off").AddComponent<Probe>("o");
  off.SetEnabled(false);
  auto frame = [&] { return FrameLog(world, {"Enable"}); };
  using Log = std::vector<std::string>;
  EXPECT_EQ(frame(), (Log{"a.Start", "a.Update", "a.LateUpdate"}));
  for (int i = 0; i < 3; ++i) frame();  // frames in which nothing can start

  late.SetActive(true);
  early.SetActive(true);
  EXPECT_EQ(frame(), (Log{"a.FixedUpdate", "e.Start", "l.Start", "e.Update", "a.Update", "l.Update",
                          "e.LateUpdate", "a.LateUpdate", "l.LateUpdate"}));
  off.SetEnabled(true);
  EXPECT_EQ(frame(), (Log{"e.FixedUpdate", "a.FixedUpdate", "l.FixedUpdate", "o.Start", "e.Update", "a.Update",
                          "l.Update", "o.Update", "e.LateUpdate", "a.LateUpdate", "l.LateUpdate", "o.LateUpdate"}));

  // Started by another component's Start in the same pass: below it at once, above it next frame.
  World w;
  Object& above = w.CreateObject("above");
  above.SetActive(false);
  above.AddComponent<Probe>("up");
  Object& below = w.CreateObject("below");
  below.SetActive(false);
  below.AddComponent<Probe>("down");
  Object& starter = w.CreateObject("starter");
  starter.SetActive(false);
  starter.AddComponent<Activator>("s1", below.ref());
  auto& second = w.CreateObject("second").AddComponent<Activator>("s2", above.ref());
  second.SetEnabled(false);
  w.Tick(0.02f);
  g_log.clear();
  starter.SetActive(true);
  second.SetEnabled(true);
  auto wframe = [&] { return FrameLog(w, {"Enable", "Fixed", "Late"}); };
  EXPECT_EQ(wframe(), (Log{"s1.Start", "s2.Start", "s1.Update", "s2.Update"}));
  // "down" was created before s1 but activated by it (and "up" by s2) after their turns.
  EXPECT_EQ(wframe(), (Log{"up.Start", "down.Start", "up.Update", "down.Update", "s1.Update", "s2.Update"}));

  // The same for components enabled by a Start, also ones that waited disabled through earlier
  // passes, and one disabled again before the pass reaches it.
  struct Enabler : eng::Component {
    std::vector<eng::Ref<Probe>> on, off;
    void Start() override {
      g_log.push_back("en.Start");
      for (auto& p : on) p->SetEnabled(true);
      for (auto& p : off) p->SetEnabled(false);
    }
  };
  World v;
  auto disabledProbe = [&](const char* id) -> Probe& {
    auto& p = v.CreateObject(id).AddComponent<Probe>(id);
    p.SetEnabled(false);
    return p;
  };
  Probe& before = disabledProbe("before");
  auto& enabler = v.CreateObject("enabler").AddComponent<Enabler>();
  enabler.SetEnabled(false);
  Probe& after = disabledProbe("after");
  Probe& again = disabledProbe("again");
  Probe& onAndOff = disabledProbe("onoff");
  Probe& last = disabledProbe("last");
  enabler.on = {after.ref<Probe>(), before.ref<Probe>(), onAndOff.ref<Probe>()};
  enabler.off = {onAndOff.ref<Probe>()};
  for (int i = 0; i < 3; ++i) v.Tick(0.02f);
  again.SetEnabled(true);
  again.SetEnabled(false);
  enabler.SetEnabled(true);
  auto vframe = [&] { return FrameLog(v, {"Enable", "Disable", "Fixed", "Late"}); };
  EXPECT_EQ(vframe(), (Log{"en.Start", "after.Start", "after.Update"}));
  EXPECT_EQ(vframe(), (Log{"before.Start", "before.Update", "after.Update"}));
  last.SetEnabled(true);
  again.SetEnabled(true);
  onAndOff.SetEnabled(true);
  EXPECT_EQ(vframe(), (Log{"again.Start", "onoff.Start", "last.Start", "before.Update", "after.Update",
                           "again.Update", "onoff.Update", "last.Update"}));
}

// Look-ups are remembered per type; every change to the components shows in the next answer.
TEST_F(Lifecycle, ComponentLookUpsFollowAddedAndDestroyedComponents) {
  Object& o = world.CreateObject("o");
  auto& a = o.AddComponent<Probe>("a");
  auto& silent = o.AddComponent<Silent>();
  using Probes = std::vector<Probe*>;
  EXPECT_EQ(o.GetComponents<Probe>(), (Probes{&a}));
  EXPECT_EQ(o.GetComponents<Silent>(), (std::vector<Silent*>{&silent}));
  EXPECT_TRUE(o.GetComponents<LateOnly>().empty());
  EXPECT_EQ(o.GetComponent<LateOnly>(), nullptr);

  auto& b = o.AddComponent<Probe>("b");
  auto& late = o.AddComponent<LateOnly>("late");
  EXPECT_EQ(o.GetComponents<Probe>(), (Probes{&a, &b}));
  EXPECT_EQ(o.GetComponents<Probe>(), (Probes{&a, &b})) << "asked twice";
  EXPECT_EQ(o.GetComponents<eng::Component>().size(), 4u);
  EXPECT_EQ(o.GetComponent<LateOnly>(), &late);

  world.Destroy(a);
  EXPECT_EQ(o.GetComponent<Probe>(), &b);
  EXPECT_EQ(o.GetComponents<Probe>(), (Probes{&b}));
  world.Tick(0.02f);  // a is removed
  EXPECT_EQ(o.GetComponents<Probe>(), (Probes{&b}));
  world.Destroy(b);
  EXPECT_TRUE(o.GetComponents<Probe>().empty());
  EXPECT_EQ(world.FindObjectsOfType<LateOnly>(), (std::vector<LateOnly*>{&late}));
  world.Destroy(o);
  EXPECT_TRUE(world.FindObjectsOfType<LateOnly>(true).empty());
}

// Look-ups by a base class on several objects: what one object's answer learnt about a class
// must hold for the next object (a derived class is a base, a sibling class is not).
struct Shape : eng::Component {};
struct Round : Shape {};
struct Plain : eng::Component {};

TEST_F(Lifecycle, LookUpsByBaseClassAgreeAcrossObjects) {
  Object& mixed = world.CreateObject("mixed");
  mixed.AddComponent<Plain>();
  auto& round = mixed.AddComponent<Round>();
  auto& shape = mixed.AddComponent<Shape>();
  Object& plainOnly = world.CreateObject("plain");
  plainOnly.AddComponent<Plain>();
  Object& shapeOnly = world.CreateObject("shape");
  auto& lone = shapeOnly.AddComponent<Shape>();

  EXPECT_EQ(mixed.GetComponent<Shape>(), &round);
  EXPECT_EQ(mixed.GetComponents<Shape>(), (std::vector<Shape*>{&round, &shape}));
  EXPECT_EQ(plainOnly.GetComponent<Shape>(), nullptr);
  EXPECT_EQ(shapeOnly.GetComponent<Shape>(), &lone);
  EXPECT_EQ(shapeOnly.GetComponent<Round>(), nullptr);
  EXPECT_EQ(mixed.GetComponent<Round>(), &round);
  EXPECT_EQ(mixed.GetComponents<Round>(), (std::vector<Round*>{&round}));
  EXPECT_EQ(mixed.GetComponents<eng::Component>().size(), 3u);

  // More types asked of one object than it keeps answers for in itself.
  Plain* plain = mixed.GetComponent<Plain>();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(mixed.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(mixed.GetComponent<Shape>(), &round);
  EXPECT_EQ(mixed.GetComponent<Plain>(), plain);
  world.Destroy(round);
  EXPECT_EQ(mixed.GetComponent<Shape>(), &shape);
  EXPECT_EQ(mixed.GetComponent<Round>(), nullptr);
  EXPECT_EQ(mixed.GetComponent<Plain>(), plain);
}

TEST_F(Lifecycle, DelayedDestroyWaitsForGameTime) {
  Object& o = world.CreateObject("Late");
  world.Destroy(o, 0.1f);
  eng::Ref<Object> r = o.ref();
  for (int i = 0; i < 5; ++i) world.Tick(1 / 60.f);
  EXPECT_TRUE(r);
  for (int i = 0; i < 2; ++i) world.Tick(1 / 60.f);
  EXPECT_FALSE(r);
}

TEST_F(Lifecycle, LookupsSeeActiveObjectsInCreationOrderAndPathsFindInactiveChildren) {
  Object& canvas = world.CreateObject("CanvasPot");
  Object& pot = world.CreateObject("Pot", &canvas);
  Object& a = world.CreateObject("A");
  Object& b = world.CreateObject("B");
  a.SetTag("Ball");
  b.SetTag("Ball");
  pot.SetTag("Ball");
  EXPECT_EQ(world.Find("CanvasPot/Pot"), &pot);
  EXPECT_EQ(world.Find("Pot"), &pot);
  auto balls = world.FindGameObjectsWithTag("Ball");
  ASSERT_EQ(balls.size(), 3u);
  EXPECT_EQ(balls[0], &pot);
  EXPECT_EQ(balls[1], &a);
  pot.SetActive(false);
  EXPECT_EQ(world.Find("CanvasPot/Pot"), nullptr);
  EXPECT_EQ(world.Find("Pot"), nullptr);
  EXPECT_EQ(canvas.transform().Find("Pot"), &pot.transform());
  EXPECT_EQ(world.FindGameObjectsWithTag("Ball").size(), 2u);
  // Retagging, destroying and freeing keep the answers in creation order.
  using Objects = std::vector<Object*>;
  pot.SetActive(true);
  a.SetTag("Other");
  EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (Objects{&pot, &b}));
  EXPECT_EQ(world.FindWithTag("Other"), &a);
  a.SetTag("Ball");
  EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (Objects{&pot, &a, &b}));
  EXPECT_EQ(world.FindWithTag("Other"), nullptr);
  world.Destroy(pot);
  EXPECT_EQ(world.FindWithTag("Ball"), &a);
  world.Tick(0.02f);
  Object& c = world.CreateObject("C");
  c.SetTag("Ball");
  b.SetTag("Untagged");
  EXPECT_EQ(world.FindGameObjectsWithTag("Ball"), (Objects{&a, &c}));
  EXPECT_EQ(world.FindGameObjectsWithTag("Untagged"), (Objects{&canvas, &b}));
}

// Several children of a parent that stays, and a subtree below it, freed in one frame: the
// parent's other children keep their order; a child put under a dying object by a notification
// of that round outlives it as a root.
TEST_F(Lifecycle, FreedChildrenLeaveTheirParentAndAnAdoptedChildOutlivesIt) {
  struct AdoptsOnDestroy : eng::Component {
    void OnDestroy() override { world().CreateObject("Adopted", &object()); }
  };
  Object& field = world.CreateObject("Field");
  std::vector<Object*> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(&world.CreateObject("Cell" + std::to_string(i), &field));
  Object& row = world.CreateObject("Row", &field);
  world.CreateObject("InRow", &row);
  row.AddComponent<AdoptsOnDestroy>();
  world.Tick(0.02f);
  world.Destroy(*cells[0]);
  world.Destroy(*cells[2]);
  world.Destroy(*cells[3]);
  world.Destroy(row);
  world.Tick(0.02f);
  std::vector<std::string> children;
  for (eng::Transform* t : field.transform().children()) children.push_back(t->object().name());
  EXPECT_EQ(children, (std::vector<std::string>{"Cell1", "Cell4", "Cell5"}));
  EXPECT_EQ(world.Find("InRow"), nullptr);
  Object* adopted = world.Find("Adopted");
  ASSERT_NE(adopted, nullptr);
  EXPECT_EQ(adopted->parent(), nullptr);
  world.Destroy(field);
  world.Tick(0.02f);
  EXPECT_EQ(world.Find("Cell1"), nullptr);
  EXPECT_EQ(world.Find("Adopted"), adopted);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPlacementWhenAsked) {
  Object& p = world.CreateObject("P");
  p.transform().SetPosition({2, 0, 0});
  p.transform().SetLocalRotation(90);
  p.transform().SetLocalScale({2, 2, 1});
  Object& c = world.CreateObject("C");
  c.transform().SetPosition({2, 2, 0});
  c.transform().SetParent(&p.transform(), true);
  EXPECT_NEAR(c.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 2, 1e-5);
  EXPECT_NEAR(c.transform().localPosition().x, 1, 1e-5);  // (0,2) unrotated by 90 and halved
  EXPECT_NEAR(c.transform().localPosition().y, 0, 1e-5);
  Object& d = world.CreateObject("D");
  d.transform().SetLocalPosition({1, 0, 0});
  d.transform().SetParent(&p.transform(), false);
  EXPECT_NEAR(d.transform().position().x, 2, 1e-5);
  EXPECT_NEAR(d.transform().position().y, 2, 1e-5);
}

TEST_F(Lifecycle, SceneLoadDestroysTheOldSceneButKeepsSurvivors) {
  eng::Scenes::Register("test-a", [](World& w) { w.CreateObject("OnlyInA").AddComponent<Probe>("a"); });
  eng::Scenes::Register("test-b", [](World& w) { w.CreateObject("OnlyInB").AddComponent<Probe>("b"); });
  world.LoadScene("test-a");
  world.Tick(1 / 60.f);  // the load applies at the end of this frame; a starts in the next
  Object& keeper = world.CreateObject("Keeper");
  Object& keeperChild = world.CreateObject("KeeperChild", &keeper);
  world.DontDestroyOnLoad(keeperChild);  // marks the root, as the common engines do
  std::vector<std::string> loaded;
  world.sceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
  g_log.clear();
  world.LoadScene("test-b");
  EXPECT_NE(world.Find("OnlyInA"), nullptr);  // applies at the end of the frame
  world.Tick(1 / 60.f);
  EXPECT_EQ(world.Find("OnlyInA"), nullptr);
  EXPECT_NE(world.Find("OnlyInB"), nullptr);
  EXPECT_NE(world.Find("Keeper/KeeperChild"), nullptr);
  EXPECT_EQ(loaded, std::vector<std::string>{"test-b"});
  EXPECT_EQ(world.activeScene(), "test-b");
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, BackgroundLoadHeldBackUntilReleased) {
  eng::Scenes::Register("test-c", [](World& w) { w.CreateObject("OnlyInC"); });
  auto op = world.LoadSceneAsync("test-c", false);
  for (int i = 0; i < 5; ++i) world.Tick(1 / 60.f);
  EXPECT_FALSE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(world.Find("OnlyInC"), nullptr);
  op->allowSceneActivation = true;
  world.Tick(1 / 60.f);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(world.Find("OnlyInC"), nullptr);
}

TEST_F(Lifecycle, FixedStepsFollowElapsedGameTimeAndAreCapped) {
  struct Count : eng::Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  auto& c = world.CreateObject("C").AddComponent<Count>();
  world.Tick(0);  // start
  world.Tick(0.05f);  // 2.5 steps due -> 2 (plus the earlier fraction)
  EXPECT_EQ(c.n, 2);
  world.Tick(0.05f);
  EXPECT_EQ(c.n, 5);
  c.n = 0;
  world.Tick(5.f);  // a hitch: at most 1/3 s simulated
  EXPECT_LE(c.n, 17);
  EXPECT_GE(c.n, 16);
  world.time().timeScale = 0;
  c.n = 0;
  world.Tick(0.1f);
  EXPECT_EQ(c.n, 0);
}

}  // namespace
