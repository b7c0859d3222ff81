#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <typeindex>

namespace platform {

namespace detail {
// The registry behind shared<T>(): one instance per type in the process, made on first use.
std::shared_ptr<void> sharedInstance(std::type_index type, const std::function<std::shared_ptr<void>()>& make);
void setSharedInstance(std::type_index type, std::shared_ptr<void> instance);
bool hasSharedInstance(std::type_index type);
}  // namespace detail

// Thread-safe shared instances (the phone's `shared` / `sharedInstance`): made on first use
// through T::create() if T has one, else std::make_shared<T>(); dropped by
// testing::resetProcess(). Making one may use other shared instances.
template <class T>
struct SharedInstance {
    static std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(detail::sharedInstance(typeid(T), [] {
            if constexpr (requires { T::create(); }) {
                return std::static_pointer_cast<void>(std::shared_ptr<T>(T::create()));
            } else {
                return std::static_pointer_cast<void>(std::make_shared<T>());
            }
        }));
    }
    // Puts `instance` in place (tests; null drops the current one).
    static void set(std::shared_ptr<T> instance) { detail::setSharedInstance(typeid(T), std::move(instance)); }
    static bool exists() { return detail::hasSharedInstance(typeid(T)); }
};

template <class T>
std::shared_ptr<T> shared() {
    return SharedInstance<T>::get();
}

// Drops every shared instance (testing::resetProcess()); answers how many there were.
std::size_t resetSharedInstances();

}  // namespace platform
