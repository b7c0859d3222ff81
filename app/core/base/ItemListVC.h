#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/base/ItemCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"

namespace corvanta {

class ItemListDelegate {
public:
    virtual ~ItemListDelegate() = default;
    virtual void didSelectItemAtIndex(platform::ui::IndexPath indexPath, const std::string& itemType) {
        (void)indexPath;
        (void)itemType;
    }
};

// An embedded list of quote items, collapsed to its first two rows or showing all, that
// reports its content height so the host can size the area it sits in.
class ItemListVC : public Common,
                   public platform::ui::TableViewDataSource,
                   public platform::ui::TableViewDelegate {
public:
    using HeightHandler = std::function<void(double height)>;

    ItemListVC() = default;
    static std::shared_ptr<ItemListVC> create();
    // Scene "Common"/"ItemListVC".
    static void registerScene();

    std::weak_ptr<ItemListDelegate> delegate;
    std::vector<ItemDetails> arrData;
    HeightHandler completionHandler;
    std::weak_ptr<platform::ui::TableView> tblList;
    std::int64_t selectedindex = 0;
    bool isFullList = false;

    // Keeps the handler and the flag, then reloads on the next main-queue turn.
    void tableContentSize(bool full, HeightHandler handler);
    // Reloads and lays the table out at once; the handler hears the new height.
    void reloadData();
    platform::ui::Rect indexPathRectForActionsheet(platform::ui::IndexPath indexPath);

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

    int numberOfRowsInSection(platform::ui::TableView& table, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(platform::ui::TableView& table,
                                                              platform::ui::IndexPath path) override;
    void didSelectRowAt(platform::ui::TableView& table, platform::ui::IndexPath path) override;

private:
    void reportContentHeight();
};

}  // namespace corvanta
