// Life-cycle order, activation, destruction timing and weak references of the object model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::Scene;

// The object model is driven through its public calls, and what happens is read back from logs,
// weak references or a second calculation. Recorder writes each life-cycle call into a log owned
// by the test, with a tag where several recorders share one. The scenario tests compare that log
// with the expected order after each Step. The longer tests apply thousands of pseudo-random
// changes and compare the scene's kept data with a fresh search, a product of matrices or a simple
// model. Their seeds are fixed, and the step number is in most failure messages.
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
    // On an active object both calls run inside AddComponent, while Start is left to the next
    // Step.
    EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    scene.Step(0.016);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "Start", "Update"}));
    log.clear();
    scene.Destroy(o);
    EXPECT_TRUE(log.empty()) << "destruction waits for the end of the frame";
    scene.Step(0.016);
    // The object still gets its Update in the frame that removes it, since the removal comes after
    // the updates.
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
        // Wake-ups are held back while this lives, and its destructor releases them. The inner
        // braces therefore decide when a and b wake, and a gets both its calls before b gets its
        // first.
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
    // The child's own switch is on, but an inactive parent keeps it inactive in the hierarchy, so
    // its recorder does not wake until the parent is switched on.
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
    // A reference to the base type made from the typed one has to read as none along with it.
    Ref<Component> baseRef = componentRef;
    scene.DestroyImmediate(o);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(log.back(), "OnDestroy");
    // An immediate destroy has already ended the references; the Step gives the scene a frame to
    // finish before the objects are counted.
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
    // 101 steps of 0.01 s at half speed make 0.505 s of game time, just past the 0.5 s delay. Had
    // the delay run in real time, the object would have been gone by the check after 50 steps.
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
    // The recorder on a was attached first, so a search that ignored activity could return it in
    // place of b's.
    a.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Recorder>(), &rb);
}

// Inactive components are skipped without being asked; once active again they update in their
// place in the order of attachment, in the same frame when an earlier update woke them.
TEST(SceneLifecycle, UpdatesKeepAttachOrderAcrossDeactivation) {
    struct Waker : Component {
        explicit Waker(Log& log) : log_(log) {}
        void Update() override {
            log_.push_back("wakerUpdate");
            // The target is unset during the first two frames, so b stays off until the test
            // assigns it.
            if (target && !target->activeSelf()) target->SetActive(true);
        }
        Log& log_;
        GameObject* target = nullptr;
    };
    Log log;
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Waker& waker = a.AddComponent<Waker>(log);
    GameObject& b = scene.CreateObject("b");
    b.AddComponent<Recorder>(log, "b");
    GameObject& c = scene.CreateObject("c");
    c.AddComponent<Recorder>(log, "c");
    // This frame gets the Start calls out of the way, so that none appears in the logs compared
    // below.
    scene.Step(0.016);
    b.SetActive(false);
    log.clear();
    scene.Step(0.016);
    EXPECT_EQ(log, (Log{"wakerUpdate", "cUpdate"}));
    log.clear();
    waker.target = &b;
    scene.Step(0.016);
    // b wakes in the middle of the frame and is still updated in it, ahead of c. Appending woken
    // components at the end would give cUpdate first.
    EXPECT_EQ(log, (Log{"wakerUpdate", "bOnEnable", "bUpdate", "cUpdate"}));
}

// The kept list of a type must read exactly as a fresh search after any change to the scene:
// a stale entry would be a destroyed component handed to a ray cast.
TEST(SceneLifecycle, KeptListOfATypeMatchesAFreshSearchAfterEveryChange) {
    struct Marker : Component {};
    struct Other : Component {};
    Scene scene;
    // Weak references, because the steps below destroy objects whose slots stay in the list; get()
    // then gives null and the cases skip it.
    std::vector<Ref<GameObject>> objects;
    std::uint32_t state = 12345;
    // A small linear congruential generator with a fixed seed, so a failing step comes back on
    // each run. The low 8 bits are dropped because they repeat in short cycles. The result lies in
    // 0 to n - 1, and n must not be 0.
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    auto pick = [&]() -> GameObject* {
        // Returning early also keeps next from dividing by zero.
        if (objects.empty()) return nullptr;
        return objects[next(static_cast<std::uint32_t>(objects.size()))].get();
    };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = pick();
        GameObject* p = pick();
        // Values 0 to 7 change the scene and 8 falls to the default, which runs a frame and so
        // carries out the destroys that case 5 has put off.
        switch (next(9)) {
            case 0: objects.emplace_back(scene.CreateObject("o", p ? &p->transform() : nullptr)); break;
            case 1: if (o) o->AddComponent<Marker>(); break;
            case 2: if (o) o->AddComponent<Other>(); break;
            case 3: if (o) o->SetActive(!o->activeSelf()); break;
            // o and p are drawn independently, so p may be o itself or one of its descendants;
            // SetParent has to survive such a request.
            case 4: if (o) o->transform().SetParent(p ? &p->transform() : nullptr); break;
            case 5: if (o) scene.Destroy(*o); break;
            case 6: if (o) scene.DestroyImmediate(*o); break;
            case 7:
                if (o)
                    if (Marker* m = o->GetComponent<Marker>()) scene.DestroyImmediate(*m);
                break;
            default: scene.Step(0.016); break;
        }
        // ASSERT stops at the first step that differs, which is the change that broke the list;
        // later differences would just follow from it.
        ASSERT_EQ(scene.ObjectsOfType<Marker>(), scene.FindObjectsOfType<Marker>()) << "after step " << step;
    }
}

// World matrices are kept between reads: after any move anywhere up the chain they must still
// equal the product of the local placements, and the inverse must still undo them.
TEST(Transform, KeptWorldMatricesFollowEveryMoveUpTheChain) {
    Scene scene;
    std::vector<GameObject*> objects;
    std::uint32_t state = 777;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    // Gives -2 to 2 in steps of 0.002: a draw of 0 becomes -2, 1000 becomes 0 and 2000 becomes 2.
    auto number = [&] { return static_cast<float>(next(2001)) / 500.0f - 2.0f; };
    // Walks from the transform up to the root and puts each local matrix on the left, so the
    // outermost parent ends up first in the product. It reads local values alone and so cannot
    // inherit a stale world matrix.
    auto fresh = [](const engine::Transform& t) {
        engine::Mat4 m(1.0f);
        for (const engine::Transform* p = &t; p; p = p->parent())
            m = glm::translate(engine::Mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                glm::scale(engine::Mat4(1.0f), p->localScale()) * m;
        return m;
    };
    for (int i = 0; i < 8; ++i) objects.push_back(&scene.CreateObject("o"));
    for (int step = 0; step < 2000; ++step) {
        engine::Transform& t = objects[next(8)]->transform();
        engine::Transform& other = objects[next(8)]->transform();
        switch (next(7)) {
            case 0: t.SetLocalPosition({number(), number(), number()}); break;
            // The fixed 1 in the axis keeps its length above zero, since a zero vector cannot be
            // normalised.
            case 1: t.SetLocalRotation(glm::angleAxis(number(), glm::normalize(engine::Vec3{number(), 1.0f, number()}))); break;
            // The factors stay between 0.6 and 1.4. A scale of 0 would leave the matrix without an
            // inverse and break the round trip below.
            case 2: t.SetLocalScale({1.0f + number() * 0.2f, 1.0f, 1.0f + number() * 0.2f}); break;
            case 3: t.SetPosition({number(), number(), number()}); break;
            case 4: t.SetRotation(glm::angleAxis(number(), engine::kUp)); break;
            // One draw in four detaches the object, and the second argument is true or false
            // equally often, so both ways of reparenting are covered.
            case 5: t.SetParent(next(4) == 0 ? nullptr : &other, next(2) == 0); break;
            default: break;
        }
        // Reading some of them between moves is what makes kept matrices go stale.
        const engine::Transform& read = objects[next(8)]->transform();
        const engine::Mat4 kept = read.localToWorldMatrix();
        const engine::Mat4 expected = fresh(read);
        // The tolerance grows with the entry, because rounding adds up along the chain: an
        // expected 50 may be off by 0.051, a 0 by 0.001.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r)
                ASSERT_NEAR(kept[c][r], expected[c][r], 1e-3f * (1.0f + std::abs(expected[c][r]))) << "after step " << step;
        const engine::Vec3 p{number(), number(), number()};
        const engine::Vec3 back = read.InverseTransformPoint(read.TransformPoint(p));
        ASSERT_NEAR(glm::length(back - p), 0.0f, 1e-2f) << "after step " << step;
    }
}

TEST(Transform, ReparentingKeepsTheWorldPlacement) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateObject("child");
    child.transform().SetPosition({5, 0, 0});
    // The world placement stays, so the local one is recalculated: x becomes (5 - 1) / 2 = 2, and
    // the local scale has to halve to keep the world scale at 1.
    child.transform().SetParent(&parent.transform());
    EXPECT_NEAR(child.transform().position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(child.transform().localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(child.transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
}

// Detached children leave holes that later reads close: every read must still see the siblings
// in order, numbered from 0, whatever mix of detaches, attaches and moves came before.
TEST(Transform, SiblingOrderHoldsThroughManyDetachesAndAttaches) {
    Scene scene;
    std::vector<engine::Transform*> parents{&scene.CreateObject("a").transform(), &scene.CreateObject("b").transform()};
    // One plain list per parent, in the same order as parents, that repeats each change in the
    // simplest way. It is the standard the real child lists are held to.
    std::vector<std::vector<engine::Transform*>> model(parents.size());
    std::vector<engine::Transform*> all;
    for (int i = 0; i < 40; ++i) all.push_back(&scene.CreateObject("c" + std::to_string(i)).transform());
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto forget = [&model](engine::Transform* t) {
        for (auto& list : model) std::erase(list, t);
    };
    for (int step = 0; step < 3000; ++step) {
        engine::Transform* t = all[next(static_cast<std::uint32_t>(all.size()))];
        // 0 to 5 reparent, 6 to 8 move among siblings, and 9 reads. With about one read in ten
        // steps, several changes pile up before the lists are looked at.
        const std::uint32_t op = next(10);
        if (op < 6) {
            // 0 and 1 choose a parent and 2 chooses none, which detaches the child.
            const std::uint32_t to = next(3);
            engine::Transform* parent = to < parents.size() ? parents[to] : nullptr;
            // Without this, forget and push_back would move the child to the end of the model, an
            // order this test does not ask of a repeated SetParent.
            if (parent == t->parent()) continue;
            forget(t);
            t->SetParent(parent);
            if (parent) model[to].push_back(t);
        } else if (op < 9 && t->parent()) {
            // Up to 44, more than the 40 children there are, so indices past the end come up too.
            const int index = static_cast<int>(next(45));
            for (std::size_t p = 0; p < parents.size(); ++p) {
                if (parents[p] != t->parent()) continue;
                std::erase(model[p], t);
                // The child was taken out first, so the index counts among the others and is
                // capped at their number: with 3 left, 44 inserts at 3, the end. SetSiblingIndex
                // must place it the same way.
                model[p].insert(model[p].begin() + std::min<std::size_t>(static_cast<std::size_t>(index), model[p].size()), t);
            }
            t->SetSiblingIndex(index);
        } else if (op == 9) {
            // Between reads, many changes leave holes: the count, then a child by index, then
            // each index and last the whole list are read as a caller would.
            for (std::size_t p = 0; p < parents.size(); ++p) {
                ASSERT_EQ(parents[p]->childCount(), static_cast<int>(model[p].size())) << "step " << step;
                if (!model[p].empty()) {
                    ASSERT_EQ(parents[p]->GetChild(static_cast<int>(model[p].size()) - 1), model[p].back());
                }
                for (std::size_t i = 0; i < model[p].size(); ++i)
                    ASSERT_EQ(model[p][i]->GetSiblingIndex(), static_cast<int>(i)) << "step " << step;
                ASSERT_EQ(parents[p]->children(), model[p]) << "step " << step;
            }
        }
    }
}

}  // namespace
