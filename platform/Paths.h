#pragma once

#include <filesystem>

namespace platform {

// The one data root ($CORVANTA_HOME, default ~/.local/share/corvanta) and its standard folders.
class Paths {
public:
    static std::filesystem::path dataRoot();
};

}  // namespace platform
