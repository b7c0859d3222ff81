#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace platform {

class DispatchQueue;

// A named notification: who sent it (may be null) and its user info (null or a dictionary).
struct Notification {
    std::string name;
    std::shared_ptr<void> object;
    Value userInfo;
};

// Named notifications delivered to observers.
//
// post() delivers synchronously on the posting thread, in the order observers were added.
// An observer added with a queue gets the notification on that queue instead: inline when
// the poster already runs on that queue, otherwise queued there (post() does not wait).
// Observers may add or remove observers (themselves included) during delivery: a removed
// observer is not called again, an added one first hears the next post.
// An observer with an owner is skipped and dropped once its owner is gone.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverToken = std::uint64_t;  // 0 is never a token

    static NotificationCenter& defaultCenter();

    // An empty `name` observes every notification.
    ObserverToken addObserver(std::string name, Handler fn, std::shared_ptr<DispatchQueue> queue = nullptr);
    ObserverToken addObserver(std::weak_ptr<void> owner, std::string name, Handler fn,
                              std::shared_ptr<DispatchQueue> queue = nullptr);
    // Only notifications sent by `object` (compared by address; not kept alive).
    ObserverToken addObserver(std::weak_ptr<void> owner, std::string name, const void* object, Handler fn,
                              std::shared_ptr<DispatchQueue> queue = nullptr);

    void removeObserver(ObserverToken token);
    // Removes every observer whose owner is `owner` (compared by address).
    void removeObservers(const void* owner);
    void removeAllObservers();
    std::size_t observerCount() const;

    void post(Notification notification);
    void post(std::string name, std::shared_ptr<void> object = nullptr, Value userInfo = {});

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
