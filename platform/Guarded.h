#pragma once

#include <mutex>
#include <utility>

namespace platform {

// A process-wide value shared between threads: every access goes through one mutex.
// with() runs `fn` on the value under the lock; `fn` must not touch the same Guarded again.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}

    T get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

    void set(T value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

    // Replaces the value and answers the old one.
    T exchange(T value) {
        std::lock_guard lock(mutex_);
        std::swap(value_, value);
        return value;
    }

    template <class Fn>
    decltype(auto) with(Fn&& fn) {
        std::lock_guard lock(mutex_);
        return std::forward<Fn>(fn)(value_);
    }

    template <class Fn>
    decltype(auto) with(Fn&& fn) const {
        std::lock_guard lock(mutex_);
        return std::forward<Fn>(fn)(static_cast<const T&>(value_));
    }

    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

private:
    mutable std::mutex mutex_;
    T value_{};
};

}  // namespace platform
