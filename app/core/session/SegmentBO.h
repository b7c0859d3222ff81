#pragma once

#include <memory>

#include "platform/Value.h"

namespace corvanta {

// The running segment: each part of a segment or task reply ("ServiceOrder", "Task", ...)
// as a one-level record list, or "" for a part that came empty.
class SegmentBO {
public:
    static std::shared_ptr<SegmentBO> create(platform::Value::Dictionary dict = {}) {
        auto segment = std::make_shared<SegmentBO>();
        segment->dict_ = std::move(dict);
        return segment;
    }

    platform::Value::Dictionary& dict() { return dict_; }
    const platform::Value::Dictionary& dict() const { return dict_; }
    void setDict(platform::Value::Dictionary dict) { dict_ = std::move(dict); }

private:
    platform::Value::Dictionary dict_;
};

}  // namespace corvanta
