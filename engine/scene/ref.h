// Weak handles. A Ref tests false once its target is destroyed, and throws when it is followed then.
// Keep a Ref in fields, captures and across waits; plain references are safe only until the current call ends.
#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <typeinfo>
#include <utility>

namespace vx {

/// Thrown for a dead reference and for a missing child or component.
struct MissingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwMissing(const char* what, const std::type_info& type);

/// Whether a target still lives. The target and its handles share it; games are single-threaded, so it counts plainly.
class Life {
public:
    Life() = default;
    Life(const Life& other) : state_(other.state_) {
        if (state_) ++state_->holders;
    }
    Life(Life&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
    Life& operator=(Life other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Life() {
        if (state_ && --state_->holders == 0) delete state_;
    }

    bool alive() const { return state_ && state_->alive; }

private:
    friend class Referable;
    struct State {
        int holders = 1;
        bool alive = true;
    };
    State* state_ = nullptr;
};

/// What a Ref can point at.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    const Life& life() const { return life_; }

protected:
    Referable() { life_.state_ = new Life::State; }
    ~Referable() { endLife(); }
    void endLife() { life_.state_->alive = false; }

private:
    Life life_;
};

/// `T` is an object, a component, or an interface that a component implements. A field may name a `T` that is only
/// declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<Referable> U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : target_(target), life_(target ? target->life() : Life()) {}
    template <class U>
        requires(!std::same_as<std::remove_cv_t<U>, Ref> && std::derived_from<U, Referable> &&
                 std::convertible_to<U*, T*>)
    Ref(U& target) : Ref(&target) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : target_(other.get()), life_(other.life()) {}
    /// A pointer to something that lives as long as `life`.
    Ref(T* target, Life life) : target_(target), life_(std::move(life)) {}

    /// Null when there is no live target.
    T* get() const { return life_.alive() ? target_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!get()) throwMissing("empty or dead reference", typeid(T*));
        return *target_;
    }
    const Life& life() const { return life_; }

    /// The same target as a `U`, or none when it is no `U`.
    template <class U>
    Ref<U> as() const {
        return {dynamic_cast<U*>(get()), life_};
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* target_ = nullptr;
    Life life_;
};

}  // namespace vx
