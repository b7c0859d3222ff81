#pragma once

#include "platform/store/Attribute.h"

namespace platform::store {

// One sort key. Text sorts by byte order unless `natural` (case-insensitive, digits by
// numeric value, so "9" before "10", in the device locale). Unset values sort first
// ascending. Rows that tie keep insertion order.
struct SortDescriptor {
    Key key;
    bool ascending = true;
    bool natural = false;

    static SortDescriptor asc(Key key) { return {std::move(key), true, false}; }
    static SortDescriptor desc(Key key) { return {std::move(key), false, false}; }
    static SortDescriptor naturalOrder(Key key, bool ascending = true) { return {std::move(key), ascending, true}; }
};

}  // namespace platform::store
