#include "platform/Paths.h"

#include <cstdlib>

namespace platform {

std::filesystem::path Paths::dataRoot() {
    if (const char* home = std::getenv("CORVANTA_HOME"); home && *home) return home;
    const char* user = std::getenv("HOME");
    return std::filesystem::path(user && *user ? user : "/tmp") / ".local/share/corvanta";
}

}  // namespace platform
