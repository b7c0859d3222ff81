#include "app/core/store/RecordReplacement.h"

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/CoreDataStack.h"
#include "platform/store/Context.h"

namespace corvanta {

platform::Result<void> RecordReplacement::replace(std::string_view entityName, const platform::store::Predicate& where,
                                                  const Fill& fill) {
    auto stack = CoreDataStack::shared();
    auto context = stack->managedObjectContext();
    if (!context) return *stack->storeOpenError();
    auto rows = context->fetch(platform::store::FetchRequest(std::string(entityName)).where(where));
    if (!rows) return rows.error();

    std::vector<platform::Value::Dictionary> earlier;
    earlier.reserve(rows->size());
    for (const auto& row : *rows) {
        earlier.push_back(row->dictionary());
        context->deleteObject(row);
    }
    std::shared_ptr<platform::store::ManagedObject> added;
    if (fill) {
        added = context->insert(entityName);
        if (added) fill(*added);
    }

    auto saved = stack->saveContext();
    if (saved) return saved;

    // Undo: the new row is dropped, the earlier ones come back with their values.
    if (added) context->deleteObject(added);
    for (const auto& values : earlier) {
        auto restored = context->insert(entityName);
        if (!restored) continue;
        for (const auto& [name, value] : values) restored->setValue(name, value);
    }
    return saved;
}

}  // namespace corvanta
