#pragma once

#include <functional>
#include <utility>

#include "platform/DispatchQueue.h"

namespace corvanta {

// Rides along with a request's reply handler. When the handler goes away without having run
// (the request layer settled the reply itself: sign-out and the like), `dropped` is called on
// the main queue so the caller's phase still ends.
class ReplyWatch {
public:
    explicit ReplyWatch(std::function<void()> dropped) : dropped_(std::move(dropped)) {}
    ~ReplyWatch() {
        if (!answered && dropped_) platform::DispatchQueue::main()->async(std::move(dropped_));
    }
    ReplyWatch(const ReplyWatch&) = delete;
    ReplyWatch& operator=(const ReplyWatch&) = delete;

    bool answered = false;

private:
    std::function<void()> dropped_;
};

}  // namespace corvanta
