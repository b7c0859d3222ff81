#pragma once

#include <cstdint>
#include <memory>

#include "app/core/base/Common.h"
#include "platform/Value.h"

namespace corvanta {

// The assigned-order list. For now it only answers the watch's "GetAssignedOrders" request:
// the request is the notification's userInfo ("PageIndex").
class NewAssignedOrdersVC : public Common {
public:
    static constexpr const char* kWatchNotification = "GetAssignedOrders";

    // Observes the watch request for as long as the screen lives.
    static std::shared_ptr<NewAssignedOrdersVC> create();
    ~NewAssignedOrdersVC() override;

    // Title "Menuitem3", then the asked page of the assigned orders.
    void watchcall(const platform::Value& request);
    std::int64_t pageIndex() const { return pageIndex_; }
    const platform::Value::List& orders() const { return orders_; }

    NewAssignedOrdersVC() = default;

private:
    // Reads the page; while the watch asked, sends it {"Orders": the orders}.
    void loadAssignedOrders();

    std::int64_t pageIndex_ = 0;
    platform::Value::List orders_;
};

}  // namespace corvanta
