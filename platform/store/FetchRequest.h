#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/Predicate.h"
#include "platform/store/SortDescriptor.h"

namespace platform::store {

// What to fetch, count or batch-change: an entity, a predicate, sort keys, limit and offset.
struct FetchRequest {
    std::string entityName;
    Predicate predicate = Predicate::all();
    std::vector<SortDescriptor> sortDescriptors;
    std::optional<std::size_t> limit;
    std::size_t offset = 0;

    explicit FetchRequest(std::string entity) : entityName(std::move(entity)) {}

    FetchRequest& where(Predicate p) { predicate = std::move(p); return *this; }
    FetchRequest& sortedBy(SortDescriptor s) { sortDescriptors.push_back(std::move(s)); return *this; }
    FetchRequest& limitTo(std::size_t n) { limit = n; return *this; }
    FetchRequest& offsetBy(std::size_t n) { offset = n; return *this; }
};

}  // namespace platform::store
