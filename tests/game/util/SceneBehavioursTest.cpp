// The small scene behaviours: following, timed destruction, the two developer tools, the held
// rotation and the facing camera.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "extras/util/ComponentDestroyerScript.h"
#include "extras/util/CopyComponentsByGOName.h"
#include "extras/util/DestroyGO.h"
#include "extras/util/FollowGO.h"
#include "extras/util/FreeRotateHandle.h"
#include "extras/util/ReadOnlyAttribute.h"
#include "extras/util/TargetCam.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;
using engine::Vec3;

// Builds a small scene for each behaviour, sets its public fields and compares transforms,
// components or captured log lines with what is expected. The behaviours that work over time are
// driven only by stepping the scene in fixed slices of this length, so their timing is the same in
// every run. The copying and collider-removing tools act at once when called and need no step.
// Googletest makes a new fixture object for every test, so nothing carries over between them.
constexpr double kStep = 0.05;

// Turns seconds into a whole number of steps. The added 0.5 rounds to nearest, because a quotient
// such as 1.45 / 0.05 may come out just below 29 and would otherwise lose a step.
void StepFor(Scene& scene, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) scene.Step(kStep);
}

// The scene is declared first because the initialisers of the members after it create their
// objects in it.
struct FollowFixture : ::testing::Test {
    Scene scene;
    GameObject& target = scene.CreateObject("target");
    GameObject& follower = scene.CreateObject("follower");
    game::FollowGO* follow = nullptr;
    void SetUp() override {
        // Placed before the first step, which is when the component takes its offset: (0, 2, 0)
        // minus the target's origin.
        follower.transform().SetPosition({0, 2, 0});
        follow = &follower.AddComponent<game::FollowGO>();
        follow->followGO = Ref<engine::Transform>(target.transform());
        follow->moveOffset = {9, 9, 9};  // replaced by the scene placement before the first frame
        // Every test of this fixture starts with the offset already taken, so moving the target
        // afterwards does not change it.
        scene.Step(kStep);
    }
};

TEST_F(FollowFixture, KeepsTheOffsetItHadInTheSceneAndTogglesOff) {
    EXPECT_EQ(follow->moveOffset, Vec3(0, 2, 0));
    target.transform().SetPosition({3, 0, -1});
    scene.Step(kStep);
    // The target's (3, 0, -1) plus the kept offset (0, 2, 0), reached within a single step because
    // smoothing is off.
    EXPECT_EQ(follower.transform().position(), Vec3(3, 2, -1));
    // Follow is a toggle: this call stops the following and the next one resumes it.
    follow->Follow();
    target.transform().SetPosition({5, 0, 0});
    // Ten steps with the target already moved, to show that the follower stays put and is not
    // merely late.
    StepFor(scene, 0.5);
    EXPECT_EQ(follower.transform().position(), Vec3(3, 2, -1)) << "stopped";
    follow->Follow();
    scene.Step(kStep);
    EXPECT_EQ(follower.transform().position(), Vec3(5, 2, 0)) << "resumed";
}

TEST_F(FollowFixture, SmoothTrailsAndSettlesWithoutOvershoot) {
    // Switched on after the offset was taken, so the resting place is x = 10 with y still 2.
    follow->smooth = true;
    target.transform().SetPosition({10, 0, 0});
    float previous = 0.0f;
    // Three seconds of steps. In each one x may neither fall back nor pass the target, apart from
    // a rounding allowance at the upper end.
    for (int i = 0; i < 60; ++i) {
        scene.Step(kStep);
        const float x = follower.transform().position().x;
        EXPECT_LE(x, 10.0f + 1e-4f);
        EXPECT_GE(x, previous);
        // Looks at the second step after the jump: still short of 9 means the follower is easing
        // and did not snap across.
        if (i == 1) {
            EXPECT_LT(x, 9.0f) << "trails at first";
        }
        previous = x;
    }
    EXPECT_NEAR(follower.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(follower.transform().position().y, 2.0f, 1e-4f);
}

// The flag and the presence of a particle system are separate because the flag alone must double
// the lifetime. The lifetime is in seconds.
struct DestroyCase {
    const char* what;
    bool particleFlag;
    bool withParticleSystem;
    double lifetime;
};

TEST(DestroyGO, LivesItsTimeOrTwiceThatWithTheParticleStep) {
    const DestroyCase cases[] = {
        {"plain", false, false, 1.5},
        {"particle", true, true, 3.0},
        {"particle flag without a particle system", true, false, 3.0},
    };
    for (const DestroyCase& c : cases) {
        Scene scene;
        GameObject& object = scene.CreateObject("fx");
        engine::ParticleSystem* particles = nullptr;
        // The particle system sits on a child, so the behaviour has to look below its own object
        // to switch it off.
        if (c.withParticleSystem)
            particles = &scene.CreateObject("burst", &object.transform()).AddComponent<engine::ParticleSystem>();
        // The Ref turns false once the object is destroyed. From then on the plain reference
        // `object` must not be used, so the checks go through this.
        Ref<GameObject> alive(object);
        {
            Scene::BuildBatch batch(scene);  // fields set before OnEnable, as a template would
            auto& destroy = object.AddComponent<game::DestroyGO>();
            destroy.time = 1.5f;
            destroy.Particle = c.particleFlag;
        }
        // 29 steps, one short of 1.5 s. The single step further down is the thirtieth and marks
        // the exact moment.
        StepFor(scene, 1.45);
        ASSERT_TRUE(alive) << c.what;
        if (particles) {
            EXPECT_GT(particles->settings().burstCount, 0);
        }
        StepFor(scene, 0.05);
        if (particles) {
            EXPECT_EQ(particles->settings().burstCount, 0) << "emission off at 1.5 s";
        }
        // Only the plain case ends here. Its object is gone, so the checks of the second stage are
        // left out.
        if (c.lifetime < 2.0) {
            EXPECT_FALSE(alive) << c.what;
            continue;
        }
        ASSERT_TRUE(alive) << c.what;
        // Another 29 steps make 59, or 2.95 s. The sixtieth brings 3 s, twice the configured 1.5.
        StepFor(scene, 1.45);
        EXPECT_TRUE(alive) << c.what;
        StepFor(scene, 0.05);
        EXPECT_FALSE(alive) << c.what << " goes at 3 s";
    }
}

// Two separate trees, one to copy from and one to copy to. The tool sits on a third object outside
// both, so neither walk comes across it. The log capture lives as long as the fixture and holds
// what the tool reports.
struct CopyFixture : ::testing::Test {
    Scene scene;
    GameObject& from = scene.CreateObject("from");
    GameObject& to = scene.CreateObject("to");
    game::CopyComponentsByGOName& tool = scene.CreateObject("tool").AddComponent<game::CopyComponentsByGOName>();
    engine::Log::Capture log;
    CopyFixture() {
        tool.fromGO = Ref<engine::Transform>(from.transform());
        tool.toGO = Ref<engine::Transform>(to.transform());
    }
    // Adds a child without checking for an existing one of that name, which lets tests set up
    // duplicate names on purpose.
    GameObject& Under(GameObject& parent, const char* name) { return scene.CreateObject(name, &parent.transform()); }
    // Counts lines that match the whole text and are not errors.
    int InfoCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines()) n += !line.error && line.text == text;
        return n;
    }
};

TEST_F(CopyFixture, BoxCollidersGoToEveryObjectOfTheSameNameOnly) {
    Under(from, "Hand").AddComponent<engine::BoxCollider>(Vec3(0, 1, 0), Vec3(2, 3, 4));
    Under(from, "Foot").AddComponent<engine::CapsuleCollider>();
    GameObject& hand1 = Under(to, "Hand");
    // The second Hand lies one level deeper, so matching has to search the whole tree and not just
    // direct children.
    GameObject& hand2 = Under(Under(to, "Arm"), "Hand");
    GameObject& lower = Under(to, "hand");
    Under(to, "Foot");
    tool.copyBoxColl = true;
    tool.CopyComponents();
    for (GameObject* hand : {&hand1, &hand2}) {
        auto* box = hand->GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->size(), Vec3(2, 3, 4));
        EXPECT_EQ(box->center(), Vec3(0, 1, 0));
    }
    EXPECT_EQ(lower.GetComponent<engine::BoxCollider>(), nullptr) << "names match case-sensitively";
    // The one capsule left in the scene is the source's own on Foot.
    EXPECT_TRUE(scene.FindObjectsOfType<engine::CapsuleCollider>().size() == 1) << "capsules were not asked for";
    EXPECT_EQ(InfoCount("Copy done!"), 1);

    // Copying adds a component without looking for an earlier one, so each run leaves one more box
    // on every match.
    tool.CopyComponents();
    EXPECT_EQ(hand1.GetComponentsInChildren<engine::BoxCollider>().size(), 2u) << "a second run adds again";
}

TEST_F(CopyFixture, CapsulesAndBodiesCarryTheirSettings) {
    auto& capsule = Under(from, "Leg").AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 3.0f;
    capsule.center = {0, 1, 0};
    capsule.direction = engine::CapsuleCollider::ZAxis;
    // The body goes on the same object as the capsule, so one matching name has to receive both
    // kinds in a single run.
    capsule.gameObject().AddComponent<engine::Rigidbody>().isKinematic = true;
    GameObject& leg = Under(to, "Leg");
    tool.copyCapsuleColl = tool.copyRigidbody = true;
    tool.CopyComponents();
    auto* copy = leg.GetComponent<engine::CapsuleCollider>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->radius, 0.25f);
    EXPECT_EQ(copy->height, 3.0f);
    EXPECT_EQ(copy->center, Vec3(0, 1, 0));
    EXPECT_EQ(copy->direction, engine::CapsuleCollider::ZAxis);
    ASSERT_NE(leg.GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(leg.GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(CopyFixture, HingeJointsReconnectByNameOrReportTheMissingBody) {
    // Source: Arm (body) — Hand (joint to Arm, limits); Elbow (joint to Wrist, which comes later
    // in the walk); Wrist (body); Free (joint to the world).
    GameObject& arm = Under(from, "Arm");
    auto& armBody = arm.AddComponent<engine::Rigidbody>();
    auto& handJoint = Under(from, "Hand").AddComponent<engine::HingeJoint>();
    // The joint points at the body in the source tree. Its copy must not keep that link but find
    // the body of the object named Arm in the destination.
    handJoint.connectedBody = Ref<engine::Rigidbody>(armBody);
    // Set to false here while the copy is expected to have true: this setting is not carried over.
    handJoint.autoConfigureConnectedAnchor = false;
    handJoint.axis = {0, 0, 1};
    handJoint.useLimits = true;
    handJoint.limits = {-30.0f, 45.0f, 0.5f, 0.1f, 2.0f};
    // Elbow is created before Wrist, so the walk reaches the joint while the destination Wrist
    // still has no body to connect to.
    auto& elbowJoint = Under(from, "Elbow").AddComponent<engine::HingeJoint>();
    auto& wristBody = Under(from, "Wrist").AddComponent<engine::Rigidbody>();
    elbowJoint.connectedBody = Ref<engine::Rigidbody>(wristBody);
    Under(from, "Free").AddComponent<engine::HingeJoint>();

    GameObject& armCopy = Under(to, "Arm");
    // This body is there before the run, and copying adds a second one to the same object. Lookup
    // by type returns the earlier, so the joint is compared with this one.
    auto& armCopyBody = armCopy.AddComponent<engine::Rigidbody>();
    GameObject& handCopy = Under(to, "Hand");
    GameObject& elbowCopy = Under(to, "Elbow");
    Under(to, "Wrist");
    GameObject& freeCopy = Under(to, "Free");
    tool.copyRigidbody = tool.copyHingeJoint = true;
    tool.CopyComponents();

    auto* hand = handCopy.GetComponent<engine::HingeJoint>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->connectedBody.get(), &armCopyBody) << "the first body found on an Arm, the one placed there";
    EXPECT_TRUE(hand->autoConfigureConnectedAnchor);
    EXPECT_EQ(hand->axis, Vec3(0, 0, 1));
    EXPECT_TRUE(hand->useLimits);
    EXPECT_EQ(hand->limits, handJoint.limits);
    ASSERT_NE(elbowCopy.GetComponent<engine::HingeJoint>(), nullptr);
    EXPECT_FALSE(elbowCopy.GetComponent<engine::HingeJoint>()->connectedBody)
        << "the Wrist's body is added later in the same run";
    ASSERT_NE(freeCopy.GetComponent<engine::HingeJoint>(), nullptr);
    EXPECT_FALSE(freeCopy.GetComponent<engine::HingeJoint>()->connectedBody);
    EXPECT_TRUE(log.lines().size() == 1 && !log.lines()[0].error) << "no error for a world joint";

    // Empties the capture so that the counts below belong to the second run alone.
    log.Clear();
    // With the only destination Arm renamed, the search by name has nothing to find and must log
    // the error.
    armCopy.SetName("Shoulder");
    tool.copyRigidbody = false;
    tool.CopyComponents();
    EXPECT_TRUE(log.ContainsError("FindByName: Rigidbody Arm not found"));
    // The object now has two joints. The last is the one from this run; the first still holds its
    // connection from before.
    EXPECT_FALSE(handCopy.GetComponentsInChildren<engine::HingeJoint>().back()->connectedBody);
    EXPECT_EQ(InfoCount("Copy done!"), 1) << "the copy goes on to the end";
}

// Each side is tested with its own pair: an inactive source Hand facing an active destination, and
// an active source Foot facing an inactive one.
TEST_F(CopyFixture, InactiveObjectsTakeNoPartOnEitherSide) {
    GameObject& hidden = Under(from, "Hand");
    hidden.AddComponent<engine::BoxCollider>();
    hidden.SetActive(false);
    Under(from, "Foot").AddComponent<engine::BoxCollider>();
    GameObject& foot = Under(to, "Foot");
    foot.SetActive(false);
    GameObject& hand = Under(to, "Hand");
    tool.copyBoxColl = true;
    tool.CopyComponents();
    EXPECT_EQ(hand.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(foot.GetComponent<engine::BoxCollider>(), nullptr);
}

TEST(ComponentDestroyerScript, RemovesCollidersOfActiveObjectsOnly) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<engine::BoxCollider>();
    GameObject& a = scene.CreateObject("a", &root.transform());
    a.AddComponent<engine::CapsuleCollider>();
    GameObject& b = scene.CreateObject("b", &a.transform());
    b.AddComponent<engine::BoxCollider>();
    GameObject& hidden = scene.CreateObject("hidden", &root.transform());
    hidden.AddComponent<engine::BoxCollider>();
    hidden.SetActive(false);
    // The tool is kept outside the tree it clears and is handed the root through a field.
    auto& tool = scene.CreateObject("tool").AddComponent<game::ComponentDestroyerScript>();
    tool.myObject = Ref<engine::Transform>(root.transform());
    tool.DestroyColliders();
    // The three are the box on root, the capsule on a and the box on b, two levels down. The list
    // keeps its length after the colliders are gone.
    EXPECT_EQ(tool.lastFound().size(), 3u);
    // No step lies between the call and these checks, so the removal has to take effect at once.
    EXPECT_EQ(root.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(a.GetComponent<engine::CapsuleCollider>(), nullptr);
    EXPECT_EQ(b.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_NE(hidden.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(scene.objectCount(), 5u) << "the objects stay";
}

TEST(FreeRotateHandle, HoldsTheWorldRotationWhileTheParentTurns) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    GameObject& handle = scene.CreateObject("handle", &parent.transform());
    const engine::Quat start = glm::angleAxis(glm::radians(30.0f), engine::kUp);
    // Set as a world rotation before the component is added and first stepped, so this is the pose
    // it has to hold.
    handle.transform().SetRotation(start);
    handle.AddComponent<game::FreeRotateHandle>();
    scene.Step(kStep);
    for (int i = 0; i < 5; ++i) {
        // The parent turns from 0 to 80 degrees in steps of 20, which would carry an ordinary
        // child along with it.
        parent.transform().SetRotation(glm::angleAxis(glm::radians(20.0f * i), Vec3(1, 0, 0)));
        scene.Step(kStep);
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // taken; 1 means the two are equal.
        EXPECT_NEAR(glm::abs(glm::dot(handle.transform().rotation(), start)), 1.0f, 1e-5f);
    }
}

TEST(TargetCam, FacesTheTargetWithUpKeptUp) {
    Scene scene;
    GameObject& camera = scene.CreateObject("camera");
    camera.transform().SetPosition({0, 5, -5});
    GameObject& target = scene.CreateObject("target");
    target.transform().SetPosition({2, 0, 3});
    camera.AddComponent<game::TargetCam>().target = Ref<GameObject>(target);
    scene.Step(kStep);
    scene.Step(kStep);
    // The direction from camera to target: (2, -5, 8) scaled to length 1.
    const Vec3 expected = glm::normalize(Vec3(2, 0, 3) - Vec3(0, 5, -5));
    EXPECT_NEAR(glm::length(camera.transform().forward() - expected), 0.0f, 1e-5f);
    EXPECT_GT(camera.transform().up().y, 0.0f);
    // A level right axis means the camera has no roll. The check on up alone would still let it
    // tilt sideways.
    EXPECT_NEAR(camera.transform().right().y, 0.0f, 1e-5f);
}

TEST(ReadOnlyAttribute, MarksAFieldThatCodeStillReadsAndWrites) {
    game::ReadOnly<int> state = 3;
    state = 7;
    const int read = state;
    EXPECT_EQ(read, 7);
    // Checked by the compiler: the marker can be recognised from the type alone, and a plain int
    // does not count as marked.
    static_assert(game::IsReadOnlyField<game::ReadOnly<int>>);
    static_assert(!game::IsReadOnlyField<int>);
}

}  // namespace
