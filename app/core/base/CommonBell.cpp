#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/Sync.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "app/shell/SideMenuViewController.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/BadgeView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/SideMenuContainer.h"

namespace corvanta {

namespace {

using platform::Value;

constexpr const char* kBellDefault = "bellcounter";

bool isStagingUpload() {
    const auto& settings = AppDelegate::shared()->settings->dict();
    auto it = settings.find("IsStagingUpload");
    return it != settings.end() && it->second.boolValue();
}

// Both parts from a count reply; a missing reply (a failed request) counts 0 each.
void takeParts(const Value& reply) {
    auto state = AppDelegate::shared();
    state->documentNotificationCount = reply["ZvkUploadedCount"].intValue();
    state->UnactionedAssignedOrderCount = reply["UnactionedCount"].intValue();
    state->bellcounter = std::to_string(state->documentNotificationCount + state->UnactionedAssignedOrderCount);
}

void storeOfflineValue(const std::string& counter) {
    auto defaults = platform::UserDefaults::standard();
    defaults->set(kBellDefault, Value(counter));
    defaults->synchronize();
}

}  // namespace

void Common::updatebellcounter(bool increment) {
    auto state = AppDelegate::shared();
    const std::int64_t step = increment ? 1 : -1;
    if (isStagingUpload()) {
        state->UnactionedAssignedOrderCount += step;
        state->bellcounter = std::to_string(state->UnactionedAssignedOrderCount + state->documentNotificationCount);
    } else {
        state->bellcounter = std::to_string(Value(state->bellcounter).intValue() + step);
    }
    updateBellUI();
}

void Common::updatebellcounterlocally() {
    if (isStagingUpload()) {
        auto state = AppDelegate::shared();
        state->bellcounter = std::to_string(state->UnactionedAssignedOrderCount + state->documentNotificationCount);
    }
    updateBellUI();
}

void Common::updatebellcounter() {
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    isNetworkAvailable([self](bool online) {
        auto state = AppDelegate::shared();
        if (!online) {
            // Never refreshed online: no value, which the badge reads as 0.
            state->bellcounter = platform::UserDefaults::standard()->string(kBellDefault).value_or("");
            self->updateBellUI();
            return;
        }
        const auto& emp = *state->emp;
        if (!isStagingUpload()) {
            ServiceCalls::create()->getUnactionedCounter(
                emp.text("Company"), emp.text("EmployeeNo"), emp.text("ServiceCenter"), [self](std::int64_t count) {
                    auto app = AppDelegate::shared();
                    app->bellcounter = std::to_string(count);
                    storeOfflineValue(app->bellcounter);
                    self->updateBellUI();
                });
            return;
        }
        ServiceCalls::create()->getUnactionedAndDocNotificationWithServiceCenter(
            emp.text("ServiceCenter"), [self](const Value& reply) {
                takeParts(reply);
                storeOfflineValue(AppDelegate::shared()->bellcounter);
                self->updateBellUI();
            });
    });
}

void Common::updateBellUI() { platform::NotificationCenter::defaultCenter().post("UpdateBellCount"); }

void Common::runUpdateBellNotificationCount(const std::string& serviceCenter) {
    (void)serviceCenter;  // the request always goes for the signed-in employee's centre
    platform::ui::Application::shared()->setIdleTimerDisabled(true);
    auto self = std::static_pointer_cast<Common>(shared_from_this());
    ServiceCalls::create()->getUnactionedAndDocNotificationWithServiceCenter(
        AppDelegate::shared()->emp->text("ServiceCenter"), [self](const Value& reply) {
            takeParts(reply);
            auto state = AppDelegate::shared();
            TracerManager::TraceInfo("API", "Common", "runUpdateBellNotificationCount:", "LOW", __LINE__, std::any{},
                                     "Document Count: " + std::to_string(state->documentNotificationCount) +
                                         " | Unactioned Count: " + std::to_string(state->UnactionedAssignedOrderCount) +
                                         " | Total Count: " + state->bellcounter,
                                     "EX", "INFO", "SUCESSS : BACKGOUND API CALL FOR BELL UPDATE", Value(""));
            if (auto container = self->menuContainerViewController()) {
                if (auto menu = std::dynamic_pointer_cast<SideMenuViewController>(container->leftMenuViewController())) {
                    menu->updateBellUIView();
                }
            }
        });
}

void Common::updatetheBellUI() { runUpdateBellNotificationCount(AppDelegate::shared()->emp->text("ServiceCenter")); }

std::shared_ptr<platform::ui::BadgeView> Common::badgeView(std::int64_t value, bool autoFrame) {
    auto badge = platform::ui::BadgeView::create(value, autoFrame);
    badge->setFont(platform::ui::Font::named("HelveticaNeueLTStd-Md", scaledSize(16)));
    badge->setBadgeColor(platform::ui::Color::rgb255(237, 27, 36));
    badge->setTextColor(platform::ui::Color::whiteColor());
    badge->setAutoFrame(autoFrame);
    badge->setValue(value);
    return badge;
}

void Common::updateBellCountForView(const std::shared_ptr<platform::ui::BadgeView>& badgeView, std::int64_t count) {
    if (badgeView) badgeView->setValue(count);
}

void Common::installBellCounterService() {
    Sync::AppServices services = Sync::installedAppServices();
    services.updatebellcounter = [] { Common::create()->updatebellcounter(); };
    Sync::setAppServices(std::move(services));
}

}  // namespace corvanta
