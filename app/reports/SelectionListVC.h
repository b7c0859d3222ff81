#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {
class LayoutConstraint;
}

namespace corvanta {

// A list to choose from, shown inside a popup. Above the list sits a fixed space, below it the
// buttons; list type 3 adds a check button and a note.
class SelectionListVC : public platform::ui::ViewController, public platform::ui::TableViewDataSource {
public:
    static std::shared_ptr<SelectionListVC> create();

    int listType = 0;
    std::vector<std::string> items;
    double rowHeight = 44;
    double topSpace = 10;
    double buttonHeight = 40;
    double buttonSpacing = 10;
    double checkButtonHeight = 30;
    double noteHeight = 21;

    std::shared_ptr<platform::ui::TableView> tableView();
    std::shared_ptr<platform::ui::LayoutConstraint> tableHeightConstraint() const { return tableHeight_; }

    // Fits the list into the available height and answers, before returning, the height the
    // whole content needs: the fixed parts plus the list.
    void tableContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion);

    int numberOfRowsInSection(platform::ui::TableView&, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(platform::ui::TableView&,
                                                              platform::ui::IndexPath path) override;

protected:
    void loadView() override;

private:
    double fixedHeight() const;
    std::shared_ptr<platform::ui::TableView> table_;
    std::shared_ptr<platform::ui::LayoutConstraint> tableHeight_;
};

}  // namespace corvanta
