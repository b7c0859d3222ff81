#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform::device {

// Opens URLs in other apps. The desktop has none to hand them to, so opening is recorded:
// every URL asked for is kept (openedURLs()), and the answers are settable. By default the
// schemes http, https, mailto and tel can be opened and opening succeeds. Completions run on
// the main loop. A shared instance (fresh for each test).
class UrlOpener {
public:
    static std::shared_ptr<UrlOpener> shared();
    UrlOpener();

    bool canOpenURL(const std::string& url) const;
    void openURL(const std::string& url, std::function<void(bool)> completion);

    // Controls.
    void setOpenableSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }
    // Whether an openable URL opens (false: the other app refused).
    void setOpenSucceeds(bool succeeds) { succeeds_ = succeeds; }
    const std::vector<std::string>& openedURLs() const { return opened_; }
    const std::vector<std::string>& queriedURLs() const { return queried_; }

private:
    std::set<std::string> schemes_;
    bool succeeds_ = true;
    std::vector<std::string> opened_;
    mutable std::vector<std::string> queried_;
};

}  // namespace platform::device
