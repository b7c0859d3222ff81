#include "platform/Paths.h"

#include <sys/stat.h>

#include <cstdlib>
#include <system_error>

#include "platform/SafePath.h"

namespace platform {

namespace {

// mkdir -p with 0700 for every folder we create; existing folders keep their mode.
std::filesystem::path ensureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder;
    std::filesystem::path built;
    for (const auto& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) break;
    }
    return folder;
}

std::filesystem::path below(std::string_view relative) {
    return ensureFolder(Paths::dataRoot() / std::filesystem::path(relative));
}

}  // namespace

std::filesystem::path Paths::dataRoot() {
    std::filesystem::path root;
    if (const char* home = std::getenv("CORVANTA_HOME"); home && *home) {
        root = home;
    } else {
        const char* user = std::getenv("HOME");
        root = std::filesystem::path(user && *user ? user : "/tmp") / ".local/share/corvanta";
    }
    return ensureFolder(root);
}

std::filesystem::path Paths::documents() { return below("Documents"); }
std::filesystem::path Paths::applicationSupport() { return below("Library/Application Support"); }
std::filesystem::path Paths::caches() { return below("Library/Caches"); }
std::filesystem::path Paths::preferences() { return below("Library/Preferences"); }
std::filesystem::path Paths::temporary() { return below("tmp"); }

std::optional<std::filesystem::path> Paths::appGroupContainer(std::string_view groupId) {
    auto folder = SafePath::joinName(dataRoot() / "Shared/AppGroup", groupId);
    if (!folder) return std::nullopt;
    return ensureFolder(*folder);
}

}  // namespace platform
