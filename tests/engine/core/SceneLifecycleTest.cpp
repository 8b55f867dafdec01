// Life-cycle order, activation, destruction timing and weak references of the object model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
    void Awake() override { log_.push_back(tag_ + "Awake"); }
    void OnEnable() override { log_.push_back(tag_ + "OnEnable"); }
    void Start() override { log_.push_back(tag_ + "Start"); }
    void Update() override { log_.push_back(tag_ + "Update"); }
    void OnDisable() override { log_.push_back(tag_ + "OnDisable"); }
    void OnDestroy() override { log_.push_back(tag_ + "OnDestroy"); }
    std::vector<std::string>& log_;
    std::string tag_;
};

using Log = std::vector<std::string>;

TEST(SceneLifecycle, RunsEachStepAtItsMoment) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Recorder>(log);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    scene.Step(0.016);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update"}));
    log.clear();
    scene.Destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    scene.Step(0.016);
    EXPECT_EQ(log, (Log{"Update", "OnDisable", "OnDestroy"}));
}

TEST(SceneLifecycle, StartsPendingUntilTheFrameThatRunsThem) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    EXPECT_FALSE(scene.StartsPending());
    scene.CreateObject("o").AddComponent<Recorder>(log);
    EXPECT_TRUE(scene.StartsPending()) << "a driver that waits for quiet must not stop before the first frame";
    scene.Step(0.016);
    EXPECT_FALSE(scene.StartsPending());
}

TEST(SceneLifecycle, BuildBatchDefersAwakeUntilEveryPartExists) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    {
        Scene::BuildBatch batch(scene);
        GameObject& a = scene.CreateObject("a");
        a.AddComponent<Recorder>(log, "a.");
        GameObject& b = scene.CreateObject("b", &a.transform());
        b.AddComponent<Recorder>(log, "b.");
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(SceneLifecycle, InactiveObjectsWakeWhenFirstActivated) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    GameObject& child = scene.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(log);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(log.back(), "OnDisable");
}

TEST(SceneLifecycle, RefsToDestroyedObjectsReadAsNone) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Recorder& r = o.AddComponent<Recorder>(log);
    Ref<GameObject> objectRef(o);
    Ref<Recorder> componentRef(r);
    Ref<Component> baseRef = componentRef;
    scene.DestroyImmediate(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(log.back(), "OnDestroy");
    scene.Step(0.016);
    EXPECT_EQ(scene.objectCount(), 0u);
}

TEST(SceneLifecycle, DelayedDestroyFollowsGameTime) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    Ref<GameObject> ref(o);
    scene.Destroy(o, 0.5f);
    scene.time().SetTimeScale(0.5f);
    for (int i = 0; i < 50; ++i) scene.Step(0.01);  // 0.25 s of game time
    EXPECT_TRUE(ref);
    for (int i = 0; i < 51; ++i) scene.Step(0.01);
    EXPECT_FALSE(ref);
}

TEST(SceneLifecycle, FindObjectOfTypeSkipsInactiveObjects) {
    Log log;  // outlives the scene, whose teardown still records
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    a.AddComponent<Recorder>(log, "a");
    GameObject& b = scene.CreateObject("b");
    Recorder& rb = b.AddComponent<Recorder>(log, "b");
    a.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &rb);
}

// The kept list of a type must read exactly as a fresh search after any change to the scene:
// a stale entry would be a destroyed component handed to a ray cast.
TEST(SceneLifecycle, KeptListOfATypeMatchesAFreshSearchAfterEveryChange) {
    struct Marker : Component {};
    struct Other : Component {};
    Scene scene;
    std::vector<Ref<GameObject>> objects;
    std::uint32_t state = 12345;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[next(static_cast<std::uint32_t>(objects.size()))].get();
    };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = pick();
        GameObject* p = pick();
        switch (next(9)) {
            case 0: objects.emplace_back(scene.CreateObject("o", p ? &p->transform() : nullptr)); break;
            case 1: if (o) o->AddComponent<Marker>(); break;
            case 2: if (o) o->AddComponent<Other>(); break;
            case 3: if (o) o->SetActive(!o->activeSelf()); break;
            case 4: if (o) o->transform().SetParent(p ? &p->transform() : nullptr); break;
            case 5: if (o) scene.Destroy(*o); break;
            case 6: if (o) scene.DestroyImmediate(*o); break;
            case 7:
                if (o)
                    if (Marker* m = o->GetComponent<Marker>()) scene.DestroyImmediate(*m);
                break;
            default: scene.Step(0.016); break;
        }
        ASSERT_EQ(scene.ObjectsOfType<Marker>(), scene.FindObjectsOfType<Marker>()) << "after step " << step;
    }
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child");
    child.transform().SetPosition({5, 0, 0});
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(child.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

}  // namespace
