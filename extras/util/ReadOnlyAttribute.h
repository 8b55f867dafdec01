// A marker for fields a developer inspector shows but does not let the designer edit. Wrap a
// field as ReadOnly<T>; code reads and writes it like a T, an inspector asks IsReadOnlyField.
#pragma once

#include <type_traits>
#include <utility>

namespace game {

struct ReadOnlyAttribute {};

template <class T>
class ReadOnly : public ReadOnlyAttribute {
public:
    ReadOnly() = default;
    ReadOnly(T initial) : value_(std::move(initial)) {}
    ReadOnly& operator=(T next) {
        value_ = std::move(next);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

template <class Field>
inline constexpr bool IsReadOnlyField = std::is_base_of_v<ReadOnlyAttribute, Field>;

}  // namespace game
