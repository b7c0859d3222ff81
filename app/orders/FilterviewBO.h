#pragma once

#include <memory>
#include <string>
#include <vector>

namespace corvanta {

// The order filter of the order lists: selected two-digit status codes, free search text and
// the date range ("dd-MMM-yyyy" texts, empty when unset).
class FilterviewBO {
public:
    static std::shared_ptr<FilterviewBO> create() { return std::make_shared<FilterviewBO>(); }
    // The app-wide filter the list screens edit.
    static std::shared_ptr<FilterviewBO> current();

    std::vector<std::string> statuscount;
    std::string searchkey;
    std::string fromdatestr;
    std::string todatestr;
    // Set by the filter screen when a filter beyond the fields above is in force.
    bool isfilterapplied = false;
};

}  // namespace corvanta
