#include <string>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/orders/CalendarSync.h"
#include "app/shell/AppDelegate.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/device/EventStore.h"

namespace corvanta {

std::shared_ptr<platform::device::EventStore> AppDelegate::eventStore() {
    if (!eventStore_) eventStore_ = platform::device::EventStore::create();
    return eventStore_;
}

std::shared_ptr<platform::device::Calendar> AppDelegate::calendar() {
    auto store = eventStore();
    std::string identifier = CoreDataHelper::getCredentials("calendarIdentifier").stringValue();
    if (!identifier.empty()) calendar_ = store->calendarWithIdentifier(identifier);
    if (!calendar_) {
        auto made = store->newCalendar();
        made->title = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleName").stringValue();
        if (auto standard = store->defaultCalendarForNewEvents()) made->source = standard->source;
        made->red = 255, made->green = 0, made->blue = 0;
        auto saved = store->saveCalendar(*made, true);
        if (!saved) {
            platform::debugLog("calendar failed " + saved.error().localizedDescription());
            // Nothing stored, so the next read tries again.
            CoreDataHelper::saveCredentials(platform::Value(""), "calendarIdentifier");
            calendar_ = nullptr;
        } else {
            platform::debugLog("calendar Success  " + made->calendarIdentifier);
            CoreDataHelper::saveCredentials(platform::Value(made->calendarIdentifier), "calendarIdentifier");
            calendar_ = made;
        }
    }
    return calendar_;
}

void AppDelegate::checkCalendarAccess() {
    CalendarSync::shared()->isCalendarAccessAuthorized([weak = weak_from_this()](bool authorized) {
        platform::debugLog("authorized " + std::to_string(authorized ? 1 : 0));
        auto self = weak.lock();
        if (!self) return;
        self->calendarAccess = authorized;
        self->syncWithCalendar = authorized && CoreDataHelper::getCredentials("calendarSyncMode").boolValue();
    });
}

void AppDelegate::syncCalendarEventsForUnregisteredAssinedOrders() {
    if (!CoreDataHelper::getCredentials("anyNewAssignOrder").boolValue()) return;
    ServiceOrderCoreDataHelper::addCalendarEventsForCompany(emp->text("Company"), emp->text("ServiceCenter"));
    CoreDataHelper::saveCredentials(platform::Value(false), "anyNewAssignOrder");
}

}  // namespace corvanta
