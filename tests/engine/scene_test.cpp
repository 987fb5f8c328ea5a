// Objects, behaviours and content units: hooks, deferred destroy, asynchronous loads and templates.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_loop.h"

namespace {

using engine::scene::Behaviour;
using engine::scene::LoadMode;
using engine::scene::Object;
using engine::scene::Scene;
using engine::scene::Unit;
using engine::time::FrameLoop;

// Writes each hook it receives as "tag:hook" into a log shared by several recorders, so one list
// shows the order across objects. It stays silent while no log is set.
struct Recorder : Behaviour {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  void Record(const std::string& what) {
    if (log) log->push_back(tag + ":" + what);
  }
  void Start() override { Record("start"); }
  void Update() override { Record("update"); }
  void FixedUpdate() override { Record("fixed"); }
  void OnDestroy() override { Record("destroy"); }
};

// Gives each test an empty scene, a loop that drives it frame by frame and a log for recorders.
// The loop is declared after the scene because it is built from it.
class SceneTest : public ::testing::Test {
 protected:
  // Log and tag are set after the behaviour has been attached. That is early enough because Start
  // runs in the next frame and not inside AddBehaviour.
  Recorder& AddRecorder(Object& object, const std::string& tag) {
    auto& recorder = object.AddBehaviour<Recorder>();
    recorder.log = &log;
    recorder.tag = tag;
    return recorder;
  }
  std::vector<std::string> log;  // outlives the scene, whose teardown still records OnDestroy
  Scene scene;
  FrameLoop loop{scene};
};

TEST_F(SceneTest, HooksRunInFrameOrderAndOnlyForActiveObjects) {
  // Step and frame have the same length, so each frame holds exactly one fixed update.
  scene.GetClock().SetFixedDeltaTime(0.02f);
  Unit& unit = scene.CreateUnit("Level");
  AddRecorder(unit.CreateObject("a"), "a");
  Object& sleeping = unit.CreateObject("b");
  AddRecorder(sleeping, "b");
  // Switched off before its first frame, the object gets no hook at all, not even Start.
  sleeping.SetActive(false);
  loop.Tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:fixed", "a:update"}));
  log.clear();
  sleeping.SetActive(true);
  loop.Tick(0.02f);
  // Start was only put off until the object became active, and "a" is not started twice. Hooks run
  // phase by phase over all objects: every fixed update comes before the first update.
  EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:fixed", "b:fixed", "a:update", "b:update"}));
}

TEST_F(SceneTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
  Unit& unit = scene.CreateUnit("Level");
  Object& parent = unit.CreateObject("parent");
  Object& child = unit.CreateObject("child");
  child.transform.SetParent(&parent.transform);
  AddRecorder(child, "child");
  // Watches the child without keeping it alive. The plain references dangle once the destroy has
  // happened, so afterwards only this may be asked.
  engine::WeakRef<Object> childRef(&child);
  loop.Tick(0.016f);
  // Destroy only marks the object and everything below it. The child stays usable until the end of
  // the next frame, which lets other code in that frame finish with it.
  scene.Destroy(parent);
  EXPECT_TRUE(childRef.IsAlive());
  EXPECT_TRUE(child.IsDestroyPending());
  loop.Tick(0.016f);
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_TRUE(unit.GetObjects().empty());
  EXPECT_EQ(log.back(), "child:destroy");
}

TEST_F(SceneTest, TransformFollowsItsParent) {
  Unit& unit = scene.CreateUnit("Level");
  Object& parent = unit.CreateObject("parent");
  Object& child = unit.CreateObject("child");
  parent.transform.SetPosition({1, 0, 0});
  child.transform.SetPosition({2, 0, 0});
  // Attaching keeps the position in the world: the child stays at x = 2, so its local x under a
  // parent at 1 becomes 1.
  child.transform.SetParent(&parent.transform);
  EXPECT_FLOAT_EQ(child.transform.GetLocalPosition().x, 1.0f);
  // A quarter turn about y carries the local offset (1, 0, 0) to (0, 0, -1). Added to the parent's
  // position (1, 0, 0), this puts the child at (1, 0, -1).
  parent.transform.SetEulerAngles({0, 90, 0});
  const glm::vec3 moved = child.transform.GetPosition();
  EXPECT_NEAR(moved.x, 1.0f, 1e-5f);
  EXPECT_NEAR(moved.z, -1.0f, 1e-5f);
}

TEST_F(SceneTest, EulerAnglesRoundTripIncludingStraightUp) {
  for (const glm::vec3 angles : {glm::vec3(0, 90, 0), glm::vec3(90, 180, 0), glm::vec3(270, 0, 90),
                                 glm::vec3(0, 270, 180), glm::vec3(30, 45, 60)}) {
    const glm::quat q = engine::scene::EulerToQuat(angles);
    const glm::quat back = engine::scene::EulerToQuat(engine::scene::QuatToEuler(q));
    // Different angles can describe the same rotation, so the rotations are compared and not the
    // angles. A quaternion and its negative also turn alike, hence the absolute value: 1 means the
    // same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST_F(SceneTest, UnitsLoadOnALaterFrameAndUnloadAsAWhole) {
  // The builder fills the new unit and returns true, or sets the error text and returns false. The
  // scene calls it when the load takes place, not when it is requested.
  scene.SetUnitBuilder([this](Unit& unit, std::string& error) {
    if (unit.GetName() == "missing") {
      error = "no level named missing";
      return false;
    }
    AddRecorder(unit.CreateObject("tile"), unit.GetName());
    return true;
  });
  std::vector<std::string> loaded;
  std::vector<std::string> unloaded;
  scene.onUnitLoaded.Add([&](Unit& unit) { loaded.push_back(unit.GetName()); });
  scene.onUnitUnloaded.Add([&](const std::string& name) { unloaded.push_back(name); });

  // Only puts the request in line; nothing is built before the next frame. The returned operation
  // is how the caller follows it.
  auto operation = scene.LoadUnitAsync("001");
  EXPECT_FALSE(operation->isDone);
  EXPECT_TRUE(loaded.empty());
  loop.Tick(0.016f);
  EXPECT_TRUE(operation->succeeded);
  EXPECT_EQ(loaded, (std::vector<std::string>{"001"}));
  // The new unit takes part in the very frame that loads it: its objects get Start and Update
  // straight away.
  EXPECT_EQ(log, (std::vector<std::string>{"001:start", "001:update"}));

  engine::LogCapture capture;
  auto failed = scene.LoadUnitAsync("missing");
  loop.Tick(0.016f);
  // A failed load is done as well, so callers must look at succeeded and not at isDone alone. The
  // builder's text goes to the log and no half-built unit is left to be found.
  EXPECT_TRUE(failed->isDone);
  EXPECT_FALSE(failed->succeeded);
  EXPECT_TRUE(capture.Contains("no level named missing"));
  EXPECT_EQ(scene.FindUnit("missing"), nullptr);

  // Drops the update recorded during the frame of the failed load, so that only the unload shows
  // below.
  log.clear();
  scene.UnloadUnitAsync("001");
  EXPECT_TRUE(unloaded.empty());
  loop.Tick(0.016f);
  EXPECT_EQ(unloaded, (std::vector<std::string>{"001"}));
  EXPECT_EQ(scene.FindUnit("001"), nullptr);
  // No update comes before the destroy, so the unit's objects no longer run in the frame that
  // unloads them.
  EXPECT_EQ(log, (std::vector<std::string>{"001:destroy"}));
}

TEST_F(SceneTest, HeldBackLoadWaitsAtNinetyPercentUntilAllowed) {
  scene.SetUnitBuilder([](Unit& unit, std::string&) {
    unit.CreateObject("manager");
    return true;
  });
  auto operation = scene.LoadUnitAsync("Main", LoadMode::Single);
  // Has to be set before the next frame, otherwise the load would complete there.
  operation->allowActivation = false;
  loop.RunFrames(3);
  EXPECT_FALSE(operation->isDone);
  // The load stops at 0.9 for as long as it is held back, so a caller waiting for 1.0 before
  // allowing it would wait forever.
  EXPECT_FLOAT_EQ(operation->progress, 0.9f);
  operation->allowActivation = true;
  loop.Tick(0.016f);
  EXPECT_TRUE(operation->succeeded);
  // A single load also makes the new unit the active one.
  EXPECT_EQ(&scene.GetActiveUnit(), scene.FindUnit("Main"));
}

TEST_F(SceneTest, KeptAliveObjectsSurviveASingleLoad) {
  scene.SetUnitBuilder([](Unit&, std::string&) { return true; });
  Unit& loader = scene.CreateUnit("Loader");
  Object& manager = loader.CreateObject("manager");
  Object& logo = loader.CreateObject("logo");
  // Takes the manager out of its unit's fate. The single load removes the Loader unit with the
  // logo, while the manager lives on.
  scene.KeepAlive(manager);
  engine::WeakRef<Object> managerRef(&manager);
  engine::WeakRef<Object> logoRef(&logo);
  scene.LoadUnitAsync("Main", LoadMode::Single);
  loop.Tick(0.016f);
  EXPECT_TRUE(managerRef.IsAlive());
  EXPECT_FALSE(logoRef.IsAlive());
  EXPECT_EQ(scene.FindUnit("Loader"), nullptr);
}

TEST_F(SceneTest, MovingAnObjectIntoAUnitMovesItsChildrenAndItsFate) {
  Unit& main = scene.CreateUnit("Main");
  Unit& level = scene.CreateUnit("001");
  Object& tool = main.CreateObject("tool");
  Object& glow = main.CreateObject("glow");
  glow.transform.SetParent(&tool.transform);
  // Only the tool is named, but the glow attached to it must come along. Left behind, it would
  // outlive its parent when the level unloads.
  scene.MoveObjectToUnit(tool, level);
  EXPECT_EQ(&glow.GetUnit(), &level);
  EXPECT_TRUE(main.GetObjects().empty());
  engine::WeakRef<Object> glowRef(&glow);
  scene.UnloadUnitAsync("001");
  loop.RunFrames(2);
  EXPECT_FALSE(glowRef.IsAlive());
}

// A template is a function run on a new object, registered under a name. Three tiles are made and
// the second is switched off, so the plain search finds 2 and the one that includes inactive
// objects finds 3.
TEST_F(SceneTest, TemplatesBuildObjectsAndFindAllOfTypeSeesLoadedOnes) {
  scene.RegisterTemplate("Tile", [this](Object& object) { AddRecorder(object, "tile"); });
  Unit& level = scene.CreateUnit("001");
  for (int i = 0; i < 3; ++i) scene.Instantiate("Tile", &level);
  level.GetObjects()[1]->SetActive(false);
  EXPECT_EQ(scene.FindAllOfType<Recorder>().size(), 2u);
  EXPECT_EQ(scene.FindAllOfType<Recorder>(true).size(), 3u);

  engine::LogCapture capture;
  // An unknown name gives a null pointer and a log entry, so callers have to check the result.
  EXPECT_EQ(scene.Instantiate("NoSuchThing", &level), nullptr);
  EXPECT_TRUE(capture.Contains("NoSuchThing"));
}

// ---- Services and caches: each scene its own, so two games can share a process ----

struct Counter {
  int count = 0;
};

// Reaches the scene's cache while it is destroyed, as a tile's look does on teardown.
struct CacheUser : Behaviour {
  // Runs while the scene is being torn down, so the caches must be destroyed after the units.
  void OnDestroy() override { ++GetScene().GetCache<Counter>().count; }
};

TEST(SceneServices, AreKeptPerSceneAndEmptiedByTheirProvider) {
  Scene first;
  Scene second;
  Counter service;
  EXPECT_EQ(first.GetService<Counter>(), nullptr);
  // The scene keeps only the pointer; the service here is a local variable of the test. Its
  // provider has to take it back with a null before the service goes away.
  first.SetService(&service);
  EXPECT_EQ(first.GetService<Counter>(), &service);
  EXPECT_EQ(second.GetService<Counter>(), nullptr);
  EXPECT_EQ(first.GetService<Recorder>(), nullptr) << "a service answers for its own type only";
  // The type has to be spelled out, as it cannot be deduced from nullptr.
  first.SetService<Counter>(nullptr);
  EXPECT_EQ(first.GetService<Counter>(), nullptr);
}

TEST(SceneServices, CachesAreMadeOncePerSceneAndOutliveTheUnits) {
  Scene second;
  {
    Scene first;
    first.CreateObject("user").AddBehaviour<CacheUser>();
    // The first request creates the cache and later ones return the same object, so the 5 is kept.
    first.GetCache<Counter>().count = 5;
    EXPECT_EQ(&first.GetCache<Counter>(), &first.GetCache<Counter>());
    EXPECT_EQ(second.GetCache<Counter>().count, 0);
  }  // the user's OnDestroy reaches the cache during the teardown without a crash (seen under ASan)
  // The teardown of the first scene counted up in its own cache; the second scene's cache must not
  // have moved.
  EXPECT_EQ(second.GetCache<Counter>().count, 0);
}

}  // namespace
