#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"

namespace platform::store {
class Model;
class Store;
}  // namespace platform::store

namespace corvanta {

// A copy of a store file that may leave the device (a diagnostics mail, a log report): made
// after a checkpoint, under the store file's own name in a private folder of its own, with
// the secret company settings blanked in every stored value and the file rebuilt so no old
// page keeps them.
class StoreCopy {
public:
    StoreCopy() = delete;

    // The settings whose values never leave the device.
    static const std::vector<std::string>& secretSettingKeys();

    // Copies `store` (its model describes the value columns to clean). Answers the copy's path.
    static platform::Result<std::filesystem::path> make(platform::store::Store& store,
                                                        std::shared_ptr<const platform::store::Model> model);
    // The same for the app's own store; fails when it cannot be opened.
    static platform::Result<std::filesystem::path> makeOfAppStore();
    // Removes a copy together with its private folder; a missing one is no error, and a path
    // this helper did not make is left alone.
    static void remove(const std::filesystem::path& copy);

    // The value with every secret setting (at any depth) set to ""; `changed` says whether
    // anything was blanked.
    static platform::Value blankSecrets(const platform::Value& value, bool& changed);
};

}  // namespace corvanta
