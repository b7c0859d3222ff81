#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// The one data root and its standard folders. The environment is read on every call
// (each test points $CORVANTA_HOME at a fresh folder), and each folder is created with
// mode 0700 when first asked for.
class Paths {
public:
    // $CORVANTA_HOME, default ~/.local/share/corvanta.
    static std::filesystem::path dataRoot();
    static std::filesystem::path documents();           // Documents
    static std::filesystem::path applicationSupport();  // Library/Application Support
    static std::filesystem::path caches();              // Library/Caches
    static std::filesystem::path preferences();         // Library/Preferences
    static std::filesystem::path temporary();           // tmp

    // The container shared by the app and its extension: dataRoot/Shared/AppGroup/<groupId>.
    // Absent when the identifier is empty or is not a single plain file name.
    static std::optional<std::filesystem::path> appGroupContainer(std::string_view groupId);
};

}  // namespace platform
