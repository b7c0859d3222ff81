#pragma once

#include <filesystem>

namespace platform::testing {

// A fresh data root for one test: sets $CORVANTA_HOME to a new temporary folder and
// removes it (and restores the old value) on destruction.
class TemporaryHome {
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string previous_;
    bool hadPrevious_ = false;
};

}  // namespace platform::testing
