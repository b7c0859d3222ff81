#pragma once

#include <memory>

#include "app/core/base/Common.h"

namespace platform::ui {
class TableView;
}

namespace corvanta {

// The custom grid of orders, made from the nib "NewCustomGridVC"; its columns and rows come
// with the order lists.
class NewCustomGridVC : public Common {
public:
    static constexpr const char* kNibName = "NewCustomGridVC";

    NewCustomGridVC() = default;
    // Loads the nib at once: an unregistered nib is a hard error.
    static std::shared_ptr<NewCustomGridVC> fromNib();
    // Registers the nib; part of the app's start-up registration.
    static void registerNib();

    std::shared_ptr<platform::ui::TableView> customGridtableView() const { return customGridtableView_.lock(); }

protected:
    void loadView() override;

private:
    std::shared_ptr<platform::ui::View> nibView_;
    std::weak_ptr<platform::ui::TableView> customGridtableView_;
};

}  // namespace corvanta
