#pragma once

// What the shift flows' files share: the keys and images of the shift entries and the few
// session helpers every flow uses.

#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"

namespace corvanta::shift_flows_detail {

inline constexpr const char* kClockIn = "Menuitem1";
inline constexpr const char* kClockOut = "Menuitem1a";
inline constexpr const char* kMealStart = "Menuitem2";
inline constexpr const char* kMealEnd = "Menuitem2a";
inline constexpr const char* kIconStart = "icon_start";
inline constexpr const char* kIconStop = "icon_stop";

inline std::string L(const char* key) { return LocalizeManager::localizedStringForKey(key); }
inline std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }
inline std::string emp(const char* key) { return app()->emp->text(key); }

// Time screens reload after any change of the technician's work state.
inline void postWorkStateChange() {
    auto info = platform::Value::dictionary({{"date", platform::Value(Common::getCurrentDateTime())}});
    platform::NotificationCenter::defaultCenter().post("reloadDataForDate", std::make_shared<platform::Value>(info),
                                                       info);
}

}  // namespace corvanta::shift_flows_detail
