#include "app/orders/NewAssignedOrdersVC.h"

#include "app/core/store/Entities.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/NotificationCenter.h"

namespace corvanta {

using platform::Value;

std::shared_ptr<NewAssignedOrdersVC> NewAssignedOrdersVC::create() {
    auto screen = std::make_shared<NewAssignedOrdersVC>();
    std::weak_ptr<NewAssignedOrdersVC> weak = screen;
    platform::NotificationCenter::defaultCenter().addObserver(
        std::weak_ptr<void>(screen), kWatchNotification, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->watchcall(note.userInfo);
        });
    return screen;
}

NewAssignedOrdersVC::~NewAssignedOrdersVC() { platform::NotificationCenter::defaultCenter().removeObservers(this); }

void NewAssignedOrdersVC::watchcall(const Value& request) {
    setTitle(LocalizeManager::localizedStringForKey("Menuitem3"));
    pageIndex_ = request["PageIndex"].intValue();
    loadAssignedOrders();
}

void NewAssignedOrdersVC::loadAssignedOrders() {
    const auto app = AppDelegate::shared();
    orders_.clear();
    if (auto rows = ServiceOrderCoreDataHelper::retrieve_BindedServiceOrderswithIndex(
            pageIndex_, false, app->emp->text("Company"), app->emp->text("ServiceCenter"))) {
        for (const auto& row : *rows) orders_.push_back(row->get(BindedServiceOrders::otherinfo));
    }
    if (app->isWatchappCall) sendMessagetoWatchappwithDict(Value::dictionary({{"Orders", Value(orders_)}}));
}

}  // namespace corvanta
