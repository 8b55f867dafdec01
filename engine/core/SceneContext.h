// State of which a game has one: the event table, the single instances, the registries, the
// random generator, the data folder. It belongs to a scene rather than to the process, so two
// scenes in one process (or one per thread) never see each other's; code reaches the current
// scene's through Current(), whose meaning is that of Scene::Active().
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class SceneContext {
public:
    SceneContext() = default;
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // The context of the scene the calling code runs in, else the process defaults.
    static SceneContext& Current();
    // What holds while no scene is alive: settings a front end makes before it builds its
    // scene (a seed, a data folder), and the state of code that runs with no scene at all.
    static SceneContext& Defaults();

    // This context's T, default-made on first use.
    template <class T>
    T& Get() {
        std::unique_ptr<SlotBase>& slot = SlotFor<T>();
        if (!slot) slot = std::make_unique<Slot<T>>();
        return static_cast<Slot<T>&>(*slot).value;
    }

    // The same for a setting: a scene's context starts with a copy of each one the defaults
    // held when the scene was made (a seed, a data folder), so that what a front end sets
    // before it builds a scene holds in that scene, and what it sets later for the next scene
    // does not reach this one.
    template <class T>
    T& GetInherited() {
        std::unique_ptr<SlotBase>& slot = SlotFor<T>();
        if (!slot) slot = std::make_unique<Setting<T>>();
        return static_cast<Slot<T>&>(*slot).value;
    }

    // Copies the settings that the other context holds (for a scene being made, the defaults').
    void InheritFrom(const SceneContext& from);

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
        // A copy for a new scene; none for state that every scene makes afresh.
        virtual std::unique_ptr<SlotBase> Inherit() const { return nullptr; }
    };
    template <class T>
    struct Slot : SlotBase {
        Slot() = default;
        explicit Slot(const T& from) : value(from) {}
        T value{};
    };
    template <class T>
    struct Setting final : Slot<T> {
        Setting() = default;
        explicit Setting(const T& from) : Slot<T>(from) {}
        std::unique_ptr<SlotBase> Inherit() const override { return std::make_unique<Setting>(this->value); }
    };

    static std::size_t NextSlotId();
    static std::mutex& DefaultsMutex();
    // Each type's index into slots_, the same in every context.
    template <class T>
    static std::size_t SlotId() {
        static const std::size_t id = NextSlotId();
        return id;
    }
    template <class T>
    std::unique_ptr<SlotBase>& SlotFor() {
        const std::size_t id = SlotId<T>();
        if (id >= slots_.size()) slots_.resize(id + 1);
        return slots_[id];
    }

    std::vector<std::unique_ptr<SlotBase>> slots_;
};

}  // namespace engine
