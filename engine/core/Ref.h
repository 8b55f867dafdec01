// Weak handles to scene objects and components: a reference to something destroyed reads as
// none. Every object and component carries a life token; a Ref watches it.
#pragma once

#include <memory>

namespace engine {

struct LifeToken {};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target, std::weak_ptr<const LifeToken> token) : target_(target), token_(std::move(token)) {
        if (!target_) token_.reset();
    }
    // Any object or component converts: both expose lifeToken().
    Ref(T& target) : Ref(&target, target.lifeToken()) {}
    Ref(T* target) : Ref(target ? Ref(*target) : Ref()) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : target_(other.target_), token_(other.token_) {}

    // The target, or nullptr once it has been destroyed.
    T* get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void reset() { *this = Ref(); }

    // Same target (both none counts as the same).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* target_ = nullptr;
    std::weak_ptr<const LifeToken> token_;
};

}  // namespace engine
