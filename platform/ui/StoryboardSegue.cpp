#include "platform/ui/StoryboardSegue.h"

#include "platform/ui/NavigationController.h"

namespace platform::ui {

StoryboardSegue::StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                                 std::shared_ptr<ViewController> destination, Kind kind)
    : identifier_(std::move(identifier)), source_(std::move(source)), destination_(std::move(destination)), kind_(kind) {}

void StoryboardSegue::perform() {
    if (kind_ == Kind::Show)
        if (auto nav = source_->navigationController()) {
            nav->pushViewController(destination_, true);
            return;
        }
    source_->present(destination_, true);
}

}  // namespace platform::ui
