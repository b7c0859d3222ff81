#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

class ViewController;

// Runs appearance hooks for a change of what is on screen: each listed controller and its
// appearance children get their "will" hook now (disappearing ones first) and their "did"
// hook on the next run-loop turn, followed by `completion`. Controllers already in the
// target state are skipped; a later transition of the same controller supersedes the "did"
// hook of an earlier one.
class AppearanceTransition {
public:
    static void run(const std::vector<std::shared_ptr<ViewController>>& disappearing,
                    const std::vector<std::shared_ptr<ViewController>>& appearing, bool animated,
                    std::function<void()> completion = {});
};

}  // namespace platform::ui
