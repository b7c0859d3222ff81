#include "platform/SafePath.h"

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

constexpr int kMaxLinkDepth = 40;  // as the kernel's ELOOP limit

// Follows symbolic links component by component, dangling ones too (a dangling link is
// where a later write would land). nullopt on a loop.
std::optional<std::filesystem::path> resolve(const std::filesystem::path& path, int depth) {
    if (depth > kMaxLinkDepth) return std::nullopt;
    std::error_code ec;
    std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::current_path(ec) / path;
    std::filesystem::path result = absolute.root_path();
    for (const auto& part : absolute.relative_path()) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            result = result.parent_path();
            continue;
        }
        std::filesystem::path next = result / part;
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(next, ec))) {
            std::filesystem::path target = std::filesystem::read_symlink(next, ec);
            if (ec) return std::nullopt;
            auto resolved = resolve(target.is_absolute() ? target : result / target, depth + 1);
            if (!resolved) return std::nullopt;
            result = *resolved;
        } else {
            result = std::move(next);
        }
    }
    return result;
}

bool startsWith(const std::filesystem::path& path, const std::filesystem::path& prefix) {
    auto p = path.begin();
    for (auto q = prefix.begin(); q != prefix.end(); ++q, ++p) {
        if (q->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *q) return false;
    }
    return true;
}

}  // namespace

bool SafePath::isInside(const std::filesystem::path& folder, const std::filesystem::path& candidate) {
    auto base = resolve(folder, 0);
    auto target = resolve(candidate, 0);
    return base && target && startsWith(*target, *base);
}

std::optional<std::filesystem::path> SafePath::join(const std::filesystem::path& folder, std::string_view outside) {
    if (outside.empty() || outside.find('\0') != std::string_view::npos || outside.front() == '/') return std::nullopt;
    std::filesystem::path relative;
    for (const auto& part : std::filesystem::path(outside)) {
        if (part == "..") return std::nullopt;
        if (part.empty() || part == ".") continue;
        relative /= part;
    }
    if (relative.empty()) return std::nullopt;  // only "." and separators: the folder itself
    std::filesystem::path joined = folder / relative;
    auto base = resolve(folder, 0);
    auto target = resolve(joined, 0);
    // A link that leads back to the folder itself is no file inside it either.
    if (!base || !target || !startsWith(*target, *base) || *target == *base) return std::nullopt;
    return joined;
}

std::optional<std::filesystem::path> SafePath::joinName(const std::filesystem::path& folder, std::string_view name) {
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    return join(folder, name);
}

}  // namespace platform
