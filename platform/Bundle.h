#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace platform {

// A deliverable's resources, installed beside the program: <resources root>/<deliverable>/.
// The resources root is $CORVANTA_RESOURCES when set, otherwise "resources" beside the
// running program. Localisation tables are JSON objects from key to text at
// <deliverable>/<language>.lproj/<table>.json; Info.json holds the info dictionary.
// Tables are read once and kept until testing::resetProcess().
class Bundle {
public:
    static constexpr const char* kDefaultMainBundleName = "CorvantaApp";

    // The bundle of the running program (kDefaultMainBundleName unless the program says).
    static Bundle main();
    static Bundle named(std::string_view deliverable);
    static void setMainBundleName(std::string deliverable);
    static std::filesystem::path resourcesRoot();

    const std::string& name() const { return name_; }
    const std::filesystem::path& resourcePath() const { return folder_; }

    // "name.ext" (ext with or without its dot; empty for none) in the bundle's folder, then in
    // the preferred languages' .lproj folders, then in Base.lproj. Absent when there is none
    // or the name leads outside the bundle.
    std::optional<std::filesystem::path> path(std::string_view name, std::string_view ext = {}) const;
    std::optional<Value::Bytes> data(std::string_view name, std::string_view ext = {}) const;

    // The text for `key` in `table`, looked up in `language` (default: the preferred
    // languages, each also without its region), then "en", then "Base"; a key found in
    // none of them answers the key itself.
    std::string localizedString(std::string_view key, std::string_view table = "Localizable",
                                const std::optional<std::string>& language = std::nullopt) const;
    // Languages the bundle has a .lproj folder for, sorted.
    std::vector<std::string> localizations() const;

    // Info.json; empty when the bundle has none.
    Value::Dictionary infoDictionary() const;
    Value objectForInfoDictionaryKey(std::string_view key) const;

private:
    Bundle(std::string name, std::filesystem::path folder) : name_(std::move(name)), folder_(std::move(folder)) {}
    std::vector<std::string> lookupLanguages(const std::optional<std::string>& language) const;

    std::string name_;
    std::filesystem::path folder_;
};

}  // namespace platform
