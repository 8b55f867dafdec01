// The single-instance lookup: the known component, else the scene's, else an emergency one.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/Scene.h"
#include "game/config/SingletonBehaviour.h"

namespace {

using engine::GameObject;
using engine::Scene;

struct Manager : game::SingletonBehaviour<Manager> {
    // The emergency object's name starts with this text. The tests look up
    // "Manager_EMERGENCY_SINGLETON" literally, so a change here must be made there too.
    static constexpr std::string_view kTypeName = "Manager";
    int setting = 1;  // a scene would set it; an emergency copy keeps the default
};

// Removes a later copy of itself at creation, as the game manager does.
struct Unique : game::SingletonBehaviour<Unique> {
    static constexpr std::string_view kTypeName = "Unique";
    void Awake() override {
        // Compares addresses, so the copy that the lookup returns keeps its object and any other
        // gives up its whole object, not just the component.
        if (&instance() != this) scene().Destroy(gameObject());
    }
};

TEST(SingletonBehaviour, ReturnsTheComponentPlacedInTheScene) {
    Scene scene;
    Manager& placed = scene.CreateObject("placed").AddComponent<Manager>();
    EXPECT_EQ(&Manager::instance(), &placed);
    // The repeated call checks that a lookup with an instance already known gives the same
    // component.
    EXPECT_EQ(&Manager::instance(), &placed);
    EXPECT_EQ(scene.Find("Manager_EMERGENCY_SINGLETON"), nullptr);
    // The count also rules out an extra object under some other name.
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(SingletonBehaviour, MakesOneEmergencyObjectWhenTheSceneHasNone) {
    Scene scene;
    Manager& made = Manager::instance();
    GameObject* object = scene.Find("Manager_EMERGENCY_SINGLETON");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Manager>(), &made);
    EXPECT_EQ(made.setting, 1);
    EXPECT_TRUE(made.isActiveAndEnabled());
    EXPECT_EQ(&Manager::instance(), &made);
    EXPECT_EQ(scene.objectCount(), 1u);
}

TEST(SingletonBehaviour, SearchesAgainAfterTheKnownOneIsDestroyed) {
    Scene scene;
    Manager& first = scene.CreateObject("first").AddComponent<Manager>();
    Manager& second = scene.CreateObject("second").AddComponent<Manager>();
    // This lookup makes `first` the known instance. Without it the next one would be a first
    // search and would not show recovery from a destroyed instance.
    ASSERT_EQ(&Manager::instance(), &first);

    scene.DestroyImmediate(first.gameObject());
    EXPECT_EQ(&Manager::instance(), &second);

    scene.Destroy(second.gameObject());
    // Destroy, unlike DestroyImmediate above, is followed by a step here, so the removal has gone
    // through before the lookup.
    scene.Step(0.016);
    Manager& emergency = Manager::instance();
    ASSERT_NE(scene.Find("Manager_EMERGENCY_SINGLETON"), nullptr);
    EXPECT_EQ(&emergency.gameObject(), scene.Find("Manager_EMERGENCY_SINGLETON"));
}

TEST(SingletonBehaviour, SkipsComponentsOnInactiveObjects) {
    Scene scene;
    GameObject& hidden = scene.CreateObject("hidden");
    // Switched off before the component is added, so the Manager is never on an active object.
    hidden.SetActive(false);
    hidden.AddComponent<Manager>();
    GameObject& holder = Manager::instance().gameObject();
    EXPECT_EQ(&holder, scene.Find("Manager_EMERGENCY_SINGLETON"));
}

TEST(SingletonBehaviour, AFreshSceneDoesNotSeeTheOldInstance) {
    {
        Scene first;
        // The scene is empty, so this creates an emergency instance, which dies with `first` at
        // the closing brace.
        Manager::instance();
    }
    Scene second;
    Manager& placed = second.CreateObject("placed").AddComponent<Manager>();
    EXPECT_EQ(&Manager::instance(), &placed);
}

TEST(SingletonBehaviour, TheFirstFoundStaysAndALaterCopyRemovesItself) {
    Scene scene;
    Unique& first = scene.CreateObject("first").AddComponent<Unique>();
    scene.CreateObject("second").AddComponent<Unique>();
    // No lookup is made by the test before this step; those in Awake settle which copy stays.
    scene.Step(0.016);
    EXPECT_EQ(&Unique::instance(), &first);
    EXPECT_EQ(scene.Find("second"), nullptr);
    EXPECT_EQ(scene.objectCount(), 1u);
}

}  // namespace
