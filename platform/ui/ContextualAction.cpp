#include "platform/ui/ContextualAction.h"

namespace platform::ui {

std::shared_ptr<ContextualAction> ContextualAction::create(Style style, std::optional<std::string> title,
                                                           Handler handler) {
    return std::make_shared<ContextualAction>(style, std::move(title), std::move(handler));
}

bool ContextualAction::perform(View& sourceView) {
    if (!handler_) return false;
    auto done = std::make_shared<bool>(false);
    auto keep = shared_from_this();
    handler_(*this, sourceView, [done](bool performed) { *done = performed; });
    return *done;
}

}  // namespace platform::ui
