#include "app/orders/NewCustomGridVC.h"

#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

namespace corvanta {

namespace ui = platform::ui;

std::shared_ptr<NewCustomGridVC> NewCustomGridVC::fromNib() {
    auto screen = std::make_shared<NewCustomGridVC>();
    const ui::NibContents contents = ui::Nib::named(kNibName).instantiate(screen);
    screen->nibView_ = contents.topLevel.empty() ? nullptr : contents.topLevel.front();
    screen->customGridtableView_ = contents.outlet<ui::TableView>("customGridtableView");
    return screen;
}

void NewCustomGridVC::registerNib() {
    ui::Nib::registerNib(kNibName, [](ui::NibBuilder& b) {
        auto root = ui::View::create(ui::Screen::bounds());
        root->addSubview(b.outlet("customGridtableView", ui::TableView::create(root->bounds())));
        return std::vector<std::shared_ptr<ui::View>>{root};
    });
}

void NewCustomGridVC::loadView() {
    if (nibView_) {
        setView(std::move(nibView_));
        nibView_.reset();
    } else {
        Common::loadView();
    }
}

}  // namespace corvanta
