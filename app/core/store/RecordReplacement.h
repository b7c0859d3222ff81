#pragma once

#include <functional>
#include <string_view>

#include "platform/Error.h"
#include "platform/store/ManagedObject.h"
#include "platform/store/Predicate.h"

namespace corvanta {

// Replaces stored records as one change: the rows of an entity that match a condition give way
// to at most one new row, written by one save of the main context (one transaction). When that
// save fails the context is put back as it was (the earlier rows readable again, the new one
// gone) and the error is answered, so neither the file nor a later save loses the old record.
class RecordReplacement {
public:
    using Fill = std::function<void(platform::store::ManagedObject&)>;

    RecordReplacement() = delete;

    // `fill` writes the new row; without one the matching rows are only removed.
    static platform::Result<void> replace(std::string_view entityName, const platform::store::Predicate& where,
                                          const Fill& fill);
};

}  // namespace corvanta
