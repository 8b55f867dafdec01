// An event handler with an identity: bound object plus member function, a free function, or a
// caller-chosen key, so that a handler built anew for unsubscribing matches the subscribed one.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Component.h"

namespace game {

namespace detail {
inline std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
}  // namespace detail

// R is void for a plain handler; any other R makes a returning handler.
template <class R, class... Args>
class Handler {
public:
    using Result = R;

    // A free function; the function's address is its identity.
    Handler(R (*fn)(Args...)) : binding_(std::make_shared<FunctionBinding>(fn)) {}

    // obj's member function; the pair (obj, fn) is the identity. A component target is watched,
    // so a handler whose component has been destroyed is skipped instead of called.
    template <class C, class Owner>
        requires std::is_base_of_v<Owner, C>
    static Handler Bind(C* obj, R (Owner::*fn)(Args...)) {
        return Handler(std::make_shared<MemberBinding<C, R (Owner::*)(Args...)>>(obj, fn));
    }
    template <class C, class Owner>
        requires std::is_base_of_v<Owner, C>
    static Handler Bind(const C* obj, R (Owner::*fn)(Args...) const) {
        return Handler(std::make_shared<MemberBinding<const C, R (Owner::*)(Args...) const>>(obj, fn));
    }

    // Any callable (typically a lambda); handlers with equal keys are the same handler.
    template <class F>
        requires std::is_invocable_r_v<R, F&, Args...>
    static Handler Keyed(const void* key, F fn) {
        return Handler(std::make_shared<KeyedBinding<F>>(key, std::move(fn)));
    }

    R operator()(Args... args) const { return binding_->Invoke(std::forward<Args>(args)...); }

    // False once a bound component has been destroyed.
    bool targetAlive() const { return binding_->Alive(); }

    friend bool operator==(const Handler& a, const Handler& b) { return a.binding_->Equals(*b.binding_); }

    // The readable name that signature mismatch messages print, e.g. "void (int, int)".
    static const std::string& TypeName() {
        static const std::string name = detail::Demangle(typeid(R(Args...)).name());
        return name;
    }

private:
    struct Binding {
        virtual ~Binding() = default;
        virtual R Invoke(Args... args) const = 0;
        virtual bool Equals(const Binding& other) const = 0;
        virtual bool Alive() const { return true; }
    };

    struct FunctionBinding final : Binding {
        explicit FunctionBinding(R (*f)(Args...)) : fn(f) {}
        R Invoke(Args... args) const override { return fn(std::forward<Args>(args)...); }
        bool Equals(const Binding& other) const override {
            auto* o = dynamic_cast<const FunctionBinding*>(&other);
            return o && o->fn == fn;
        }
        R (*fn)(Args...);
    };

    template <class C, class M>
    struct MemberBinding final : Binding {
        MemberBinding(C* o, M f) : obj(o), fn(f) {
            if constexpr (std::is_base_of_v<engine::Component, std::remove_const_t<C>>) {
                if (obj) token = obj->lifeToken();
                watched = true;
            }
        }
        R Invoke(Args... args) const override { return (obj->*fn)(std::forward<Args>(args)...); }
        bool Equals(const Binding& other) const override {
            auto* o = dynamic_cast<const MemberBinding*>(&other);
            return o && o->obj == obj && o->fn == fn;
        }
        bool Alive() const override { return obj && (!watched || !token.expired()); }
        C* obj;
        M fn;
        std::weak_ptr<const engine::LifeToken> token;
        bool watched = false;
    };

    // KeyedBinding<F> differs per lambda type, so keyed equality goes through this base.
    struct KeyedBase : Binding {
        virtual const void* Key() const = 0;
    };

    template <class F>
    struct KeyedBinding final : KeyedBase {
        KeyedBinding(const void* k, F f) : key(k), fn(std::move(f)) {}
        const void* Key() const override { return key; }
        R Invoke(Args... args) const override { return fn(std::forward<Args>(args)...); }
        bool Equals(const Binding& other) const override {
            // Keys identify across callable types: a fresh lambda with the same key matches.
            auto* o = dynamic_cast<const KeyedBase*>(&other);
            return o && o->Key() == key;
        }
        const void* key;
        mutable F fn;
    };

    explicit Handler(std::shared_ptr<const Binding> binding) : binding_(std::move(binding)) {}

    std::shared_ptr<const Binding> binding_;
};

// A plain handler taking Args.
template <class... Args>
using Callback = Handler<void, Args...>;

// Deduces the handler type from the member function: Bind(this, &GameManager::OnFoo).
template <class C, class Owner, class R, class... Args>
    requires std::is_base_of_v<Owner, C>
Handler<R, Args...> Bind(C* obj, R (Owner::*fn)(Args...)) {
    return Handler<R, Args...>::Bind(obj, fn);
}
template <class C, class Owner, class R, class... Args>
    requires std::is_base_of_v<Owner, C>
Handler<R, Args...> Bind(const C* obj, R (Owner::*fn)(Args...) const) {
    return Handler<R, Args...>::Bind(obj, fn);
}

}  // namespace game
