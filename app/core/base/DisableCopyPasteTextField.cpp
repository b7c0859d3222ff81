#include "app/core/base/DisableCopyPasteTextField.h"

namespace corvanta {

bool DisableCopyPasteTextField::canPerformAction(const std::string& action) const {
    if (action == "cut:" || action == "copy:" || action == "paste:" || action == "select:" || action == "selectAll:") {
        return false;
    }
    // Everything else as a plain field: editing actions while it can be edited.
    return isEnabled();
}

}  // namespace corvanta
