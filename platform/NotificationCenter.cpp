#include "platform/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/DispatchQueue.h"

namespace platform {

namespace {

struct Observer {
    NotificationCenter::ObserverToken token = 0;
    std::string name;
    bool hasOwner = false;
    std::weak_ptr<void> owner;
    const void* ownerAddress = nullptr;
    const void* object = nullptr;
    NotificationCenter::Handler fn;
    std::shared_ptr<DispatchQueue> queue;
    std::atomic<bool> removed{false};

    bool matches(const Notification& n) const {
        return (name.empty() || name == n.name) && (!object || object == n.object.get());
    }
};

}  // namespace

struct NotificationCenter::State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;
    ObserverToken nextToken = 1;

    ObserverToken add(std::shared_ptr<Observer> observer) {
        // Observers of gone owners are otherwise dropped only when their name is posted;
        // owners that come and go would pile them up. Their handlers die outside the lock.
        std::vector<std::shared_ptr<Observer>> dropped;
        std::lock_guard lock(mutex);
        auto keep = std::stable_partition(observers.begin(), observers.end(), [](const std::shared_ptr<Observer>& o) {
            return !o->hasOwner || !o->owner.expired();
        });
        for (auto it = keep; it != observers.end(); ++it) {
            (*it)->removed = true;
            dropped.push_back(std::move(*it));
        }
        observers.erase(keep, observers.end());
        observer->token = nextToken++;
        observers.push_back(observer);
        return observer->token;
    }

    // Marks and removes the matching observers; their handlers die outside the lock.
    template <class Pred>
    void removeIf(Pred pred) {
        std::vector<std::shared_ptr<Observer>> dropped;
        std::lock_guard lock(mutex);
        auto keep = std::stable_partition(observers.begin(), observers.end(),
                                          [&](const std::shared_ptr<Observer>& o) { return !pred(*o); });
        for (auto it = keep; it != observers.end(); ++it) {
            (*it)->removed = true;
            dropped.push_back(std::move(*it));
        }
        observers.erase(keep, observers.end());
    }
};

NotificationCenter::NotificationCenter() : state_(std::make_unique<State>()) {}
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::defaultCenter() {
    static auto* center = new NotificationCenter;  // never destroyed: posted from anywhere
    return *center;
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(std::string name, Handler fn,
                                                                  std::shared_ptr<DispatchQueue> queue) {
    auto observer = std::make_shared<Observer>();
    observer->name = std::move(name);
    observer->fn = std::move(fn);
    observer->queue = std::move(queue);
    return state_->add(std::move(observer));
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(std::weak_ptr<void> owner, std::string name,
                                                                  Handler fn, std::shared_ptr<DispatchQueue> queue) {
    return addObserver(std::move(owner), std::move(name), nullptr, std::move(fn), std::move(queue));
}

NotificationCenter::ObserverToken NotificationCenter::addObserver(std::weak_ptr<void> owner, std::string name,
                                                                  const void* object, Handler fn,
                                                                  std::shared_ptr<DispatchQueue> queue) {
    auto observer = std::make_shared<Observer>();
    observer->name = std::move(name);
    observer->ownerAddress = owner.lock().get();
    observer->hasOwner = true;
    observer->owner = std::move(owner);
    observer->object = object;
    observer->fn = std::move(fn);
    observer->queue = std::move(queue);
    return state_->add(std::move(observer));
}

void NotificationCenter::removeObserver(ObserverToken token) {
    if (token == 0) return;
    state_->removeIf([&](const Observer& o) { return o.token == token; });
}

void NotificationCenter::removeObservers(const void* owner) {
    if (!owner) return;
    state_->removeIf([&](const Observer& o) { return o.hasOwner && o.ownerAddress == owner; });
}

void NotificationCenter::removeAllObservers() {
    state_->removeIf([](const Observer&) { return true; });
}

std::size_t NotificationCenter::observerCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->observers.size();
}

void NotificationCenter::post(std::string name, std::shared_ptr<void> object, Value userInfo) {
    post(Notification{std::move(name), std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(Notification notification) {
    std::vector<std::shared_ptr<Observer>> matching;
    {
        std::lock_guard lock(state_->mutex);
        for (const auto& o : state_->observers) {
            if (o->matches(notification)) matching.push_back(o);
        }
    }
    if (matching.empty()) return;
    const auto shared = std::make_shared<const Notification>(std::move(notification));
    for (const auto& observer : matching) {
        if (observer->removed) continue;
        std::shared_ptr<void> owner;
        if (observer->hasOwner) {
            owner = observer->owner.lock();
            if (!owner) {
                removeObserver(observer->token);
                continue;
            }
        }
        if (observer->queue && !observer->queue->isCurrent()) {
            observer->queue->async([observer, shared] {
                if (observer->removed) return;
                std::shared_ptr<void> owner;
                if (observer->hasOwner && !(owner = observer->owner.lock())) return;
                observer->fn(*shared);
            });
        } else {
            observer->fn(*shared);
        }
    }
}

}  // namespace platform
