// Argument-less UI callbacks that can be compared, and the ordered list of them that buttons and
// screens carry. Listeners are matched by bound object and operation, or by a key.
#pragma once

#include <array>
#include <cstring>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class UIAction {
public:
    UIAction() = default;
    // An action with no identity: it equals no other action, so only RemoveAllListeners
    // takes it out again.
    explicit UIAction(std::function<void()> call) : call_(std::move(call)) {}

    // A free function, identified by its address.
    static UIAction Function(void (*function)()) {
        UIAction a(function);
        a.kind_ = Kind::Function;
        a.function_ = function;
        return a;
    }

    // Identified by the key alone.
    static UIAction Keyed(std::string key, std::function<void()> call) {
        UIAction a(std::move(call));
        a.kind_ = Kind::Keyed;
        a.key_ = std::move(key);
        return a;
    }

    // Calls object.method(); equal to every action bound to the same object and method.
    // A component or scene object that has been destroyed is no longer called.
    template <class U, class T>
        requires std::is_base_of_v<T, U>
    static UIAction Bind(U& object, void (T::*method)()) {
        static_assert(sizeof(method) <= kMethodBytes, "member pointer larger than expected");
        T* target = &object;
        UIAction a([target, method] { (target->*method)(); });
        a.kind_ = Kind::Bound;
        a.object_ = target;
        a.type_ = &typeid(T);
        std::memcpy(a.method_.data(), &method, sizeof(method));
        if constexpr (requires { object.lifeToken(); }) {
            a.token_ = object.lifeToken();
            a.watched_ = true;
        }
        return a;
    }

    template <class U, class T>
        requires std::is_base_of_v<T, U>
    static UIAction Bind(U* object, void (T::*method)()) {
        return Bind(*object, method);
    }

    // Runs the call unless its bound target is gone.
    void operator()() const {
        if (alive() && call_) call_();
    }
    bool alive() const { return !watched_ || !token_.expired(); }

    friend bool operator==(const UIAction& a, const UIAction& b);

private:
    enum class Kind { Anonymous, Function, Keyed, Bound };
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    std::function<void()> call_;
    Kind kind_ = Kind::Anonymous;
    void (*function_)() = nullptr;
    std::string key_;
    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, kMethodBytes> method_{};
    std::weak_ptr<const LifeToken> token_;
    bool watched_ = false;
};

class UIEvent {
public:
    void AddListener(UIAction action) { listeners_.push_back(std::move(action)); }
    template <class U, class T>
    void AddListener(U& object, void (T::*method)()) {
        AddListener(UIAction::Bind(object, method));
    }
    template <class U, class T>
    void AddListener(U* object, void (T::*method)()) {
        AddListener(UIAction::Bind(*object, method));
    }

    // Removes every listener equal to action; an unknown one changes nothing.
    void RemoveListener(const UIAction& action);
    template <class U, class T>
    void RemoveListener(U& object, void (T::*method)()) {
        RemoveListener(UIAction::Bind(object, method));
    }
    template <class U, class T>
    void RemoveListener(U* object, void (T::*method)()) {
        RemoveListener(UIAction::Bind(*object, method));
    }
    void RemoveAllListeners() { listeners_.clear(); }

    std::size_t listenerCount() const { return listeners_.size(); }
    bool HasListener(const UIAction& action) const;

    // Calls the listeners in the order they were added. Listeners added or removed by a call
    // take effect from the next Invoke.
    void Invoke() const;

private:
    std::vector<UIAction> listeners_;
};

}  // namespace engine
