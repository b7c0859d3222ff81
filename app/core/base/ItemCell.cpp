#include "app/core/base/ItemCell.h"

#include "platform/ui/Label.h"

namespace corvanta {

std::shared_ptr<ItemCell> ItemCell::create() {
    return std::make_shared<ItemCell>(platform::ui::TableViewCellStyle::Subtitle, cellIdentifier());
}

void ItemCell::displayContent(const ItemDetails& item) {
    textLabel()->setText(item.itemCode.empty() ? item.itemDescription : item.itemCode + " - " + item.itemDescription);
    detailTextLabel()->setText(item.quantity);
}

}  // namespace corvanta
