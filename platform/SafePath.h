#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Joins a name that came from outside (a server reply, a push, a form) to a folder, refusing
// anything that would land outside it: an empty name, a NUL, an absolute path, a ".."
// segment, a name that means the folder itself, or a path through a symbolic link (existing
// or dangling) that points out of the folder. The answer is the folder joined with the
// normalised name; nullopt when refused.
class SafePath {
public:
    // A relative path of one or more segments ("reports/a.pdf").
    static std::optional<std::filesystem::path> join(const std::filesystem::path& folder, std::string_view outside);
    // A single file name: as join(), and a "/" is refused too.
    static std::optional<std::filesystem::path> joinName(const std::filesystem::path& folder, std::string_view name);
    // Whether `candidate`, with its symbolic links followed, is `folder` or lies below it.
    static bool isInside(const std::filesystem::path& folder, const std::filesystem::path& candidate);
};

}  // namespace platform
