#include "app/core/store/StoreCopy.h"

#include <algorithm>

#include "app/core/store/CoreDataStack.h"
#include "platform/DebugLog.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/store/Context.h"
#include "platform/store/Model.h"
#include "platform/store/Store.h"

namespace corvanta {

namespace fs = std::filesystem;
using platform::Value;

namespace {

bool isSecret(const std::string& key) {
    const auto& keys = StoreCopy::secretSettingKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void blank(Value& value, bool& changed) {
    if (auto* dict = value.dictionaryPtr()) {
        for (auto& [key, item] : *dict) {
            if (isSecret(key)) {
                if (!(item.isString() && item.stringValue().empty())) {
                    item = Value(std::string());
                    changed = true;
                }
            } else {
                blank(item, changed);
            }
        }
    } else if (auto* list = value.listPtr()) {
        for (auto& item : *list) blank(item, changed);
    }
}

// A fresh folder for one copy, so two copies never share a file.
platform::Result<fs::path> privateFolder() {
    const fs::path root = platform::Paths::temporary() / "StoreCopies";
    if (auto made = platform::FileManager::createDirectory(root); !made) return made.error();
    for (int n = 1;; ++n) {
        fs::path folder = root / std::to_string(n);
        std::error_code ec;
        if (fs::create_directory(folder, ec)) {
            fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
            return folder;
        }
        if (ec) return platform::FileManager::fileError(ec.value(), folder, true);
    }
}

platform::Result<void> cleanCopy(const fs::path& file, std::shared_ptr<const platform::store::Model> model) {
    auto opened = platform::store::Store::open(file, model);
    if (!opened) return opened.error();
    auto copy = *opened;
    auto context = copy->mainContext();
    for (const auto& entity : model->entities()) {
        std::vector<std::string> columns;
        for (const auto& attribute : entity.attributes())
            if (attribute.type == platform::store::AttributeType::Value) columns.push_back(attribute.name);
        if (columns.empty()) continue;
        auto rows = context->fetch(platform::store::FetchRequest(entity.name()));
        if (!rows) return rows.error();
        for (const auto& row : *rows) {
            for (const auto& column : columns) {
                bool changed = false;
                Value cleaned = StoreCopy::blankSecrets(row->value(column), changed);
                if (changed) row->setValue(column, std::move(cleaned));
            }
        }
    }
    if (auto saved = context->save(); !saved) return saved.error();
    return copy->compact();
}

}  // namespace

const std::vector<std::string>& StoreCopy::secretSettingKeys() {
    static const std::vector<std::string> keys{"QuilletClientSecretKey", "TomTomAPIKey", "APIKeyiOS"};
    return keys;
}

Value StoreCopy::blankSecrets(const Value& value, bool& changed) {
    Value out = value;
    blank(out, changed);
    return out;
}

platform::Result<fs::path> StoreCopy::make(platform::store::Store& store,
                                           std::shared_ptr<const platform::store::Model> model) {
    if (!model) return platform::Error::withDescription("StoreCopy", 1, "No store model");
    if (auto done = store.checkpoint(); !done) return done.error();
    auto folder = privateFolder();
    if (!folder) return folder.error();
    const fs::path copy = *folder / store.path().filename();
    auto result = [&]() -> platform::Result<void> {
        if (auto copied = platform::FileManager::copyItem(store.path(), copy); !copied) return copied;
        return cleanCopy(copy, model);
    }();
    if (!result) {
        // A half-cleaned copy must not be handed on.
        remove(copy);
        return result.error();
    }
    // The closed copy has folded its log back; anything left beside it is not part of it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        fs::remove(fs::path(copy.string() + suffix), ec);
    }
    return copy;
}

platform::Result<fs::path> StoreCopy::makeOfAppStore() {
    auto stack = CoreDataStack::shared();
    auto store = stack->persistentStoreCoordinator();
    if (!store) {
        if (stack->storeOpenError()) return *stack->storeOpenError();
        return platform::Error::withDescription("StoreCopy", 2, "The store is not open");
    }
    return make(*store, stack->managedObjectModel());
}

void StoreCopy::remove(const fs::path& copy) {
    // Only folders this helper made are removed, whatever path it is handed.
    const fs::path folder = copy.parent_path();
    if (copy.empty() || folder.parent_path() != platform::Paths::temporary() / "StoreCopies") return;
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec) platform::debugLog("StoreCopy: could not remove " + copy.parent_path().string() + ": " + ec.message());
}

}  // namespace corvanta
