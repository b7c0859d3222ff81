#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Value.h"

namespace corvanta {

// The labor lines downloaded for offline work (entity LaborLines): key fields plus the whole
// line in `otherInfo`. Main thread, main context.
class LaborLinesCoreDataHelper {
public:
    using Rows = std::vector<std::shared_ptr<LaborLines>>;

    LaborLinesCoreDataHelper() = delete;

    // Stores the lines whose "SequenceNo" no stored line of the company has; stored lines are
    // never changed. Each new line is saved before the next.
    static void saveLaborLinesEntity(const platform::Value::List& lines, const std::string& company);
    // Every stored line of the company, in store order; nothing when the fetch fails.
    static std::optional<Rows> retrieveLaborLinesForCompany(const std::string& company);
};

}  // namespace corvanta
