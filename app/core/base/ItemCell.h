#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace corvanta {

// One item line of a service quote: a part or a labor line.
struct ItemDetails {
    std::string itemCode;
    std::string itemDescription;
    std::string quantity;
    std::string itemType;
};

// The row of an item list: code and description on the first line, the quantity below.
class ItemCell : public platform::ui::TableViewCell {
public:
    using TableViewCell::TableViewCell;
    static std::string cellIdentifier() { return "itemCell"; }
    static std::shared_ptr<ItemCell> create();

    void displayContent(const ItemDetails& item);
};

}  // namespace corvanta
