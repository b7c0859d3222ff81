#include "platform/ui/AppearanceTransition.h"

#include <cstdint>
#include <utility>

#include "platform/RunLoop.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

namespace {

using Entry = std::pair<std::shared_ptr<ViewController>, std::uint64_t>;
using Appearance = ViewController::Appearance;

void collect(const std::shared_ptr<ViewController>& vc, bool appearing, std::vector<std::shared_ptr<ViewController>>& out) {
    if (!vc) return;
    auto state = vc->appearance();
    bool shown = state == Appearance::Appearing || state == Appearance::Appeared;
    if (appearing == shown) return;
    out.push_back(vc);
    if (appearing) vc->view();
    for (const auto& child : vc->appearanceChildren()) collect(child, appearing, out);
}

}  // namespace

void AppearanceTransition::run(const std::vector<std::shared_ptr<ViewController>>& disappearing,
                               const std::vector<std::shared_ptr<ViewController>>& appearing, bool animated,
                               std::function<void()> completion) {
    std::vector<std::shared_ptr<ViewController>> gone, coming;
    for (const auto& vc : disappearing) collect(vc, false, gone);
    for (const auto& vc : appearing) collect(vc, true, coming);

    std::vector<Entry> goneEntries, comingEntries;
    for (const auto& vc : gone) {
        vc->viewWillDisappear(animated);
        vc->appearance_ = Appearance::Disappearing;
        goneEntries.emplace_back(vc, ++vc->appearanceToken_);
    }
    for (const auto& vc : coming) {
        vc->viewWillAppear(animated);
        vc->appearance_ = Appearance::Appearing;
        comingEntries.emplace_back(vc, ++vc->appearanceToken_);
    }
    RunLoop::main().post([goneEntries = std::move(goneEntries), comingEntries = std::move(comingEntries), animated,
                          completion = std::move(completion)] {
        for (const auto& [vc, token] : goneEntries) {
            if (vc->appearanceToken_ != token) continue;
            vc->appearance_ = Appearance::Disappeared;
            vc->viewDidDisappear(animated);
        }
        for (const auto& [vc, token] : comingEntries) {
            if (vc->appearanceToken_ != token) continue;
            vc->appearance_ = Appearance::Appeared;
            vc->viewDidAppear(animated);
        }
        if (completion) completion();
    });
}

}  // namespace platform::ui
