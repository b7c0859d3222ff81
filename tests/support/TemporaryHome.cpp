#include "tests/support/TemporaryHome.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform::testing {

TemporaryHome::TemporaryHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvanta-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (const char* old = std::getenv("CORVANTA_HOME")) {
        previous_ = old;
        hadPrevious_ = true;
    }
    setenv("CORVANTA_HOME", path_.c_str(), 1);
}

TemporaryHome::~TemporaryHome() {
    if (hadPrevious_) {
        setenv("CORVANTA_HOME", previous_.c_str(), 1);
    } else {
        unsetenv("CORVANTA_HOME");
    }
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform::testing
