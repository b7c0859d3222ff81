#include "app/core/store/StoreSupport.h"

#include "app/core/base/Common.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"

namespace corvanta {

namespace {

std::string formatUtc(platform::Date date, const char* pattern) {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::posix());
    formatter.setTimeZone(platform::TimeZone::utc());
    formatter.setDateFormat(pattern);
    return formatter.string(date);
}

}  // namespace

std::string StoreSupport::employeeText(std::string_view key) { return AppDelegate::shared()->emp->text(key); }

bool StoreSupport::isAllowedToShowLaborDetails(const std::string& taskCode) {
    if (!AppDelegate::shared()->settings->flag("SendLaborData")) return false;
    auto code = platform::Value(taskCode).intValue();
    return code == -1 || code > 0;
}

bool StoreSupport::isHideCompletedOrders() {
    return AppDelegate::shared()->settings->text("HideCompletedOrders") == "true";
}

platform::Value StoreSupport::createonelevelarraywithdict(const platform::Value& dict) {
    platform::Value::List out;
    auto* d = dict.dictionaryPtr();
    if (!d) return platform::Value(out);
    for (const auto& [key, value] : *d) {
        platform::Value v = value;
        if (v.isNull()) {
            v = "";
        } else if ((key == "WorksiteAddress" || key == "EquipmentAddress" || key == "travelinfo") && v.isDictionary()) {
            v = createonelevelarraywithdict(v);
        }
        out.push_back(platform::Value::dictionary({{key, v}}));
    }
    return platform::Value(out);
}

platform::Value StoreSupport::valueInOneLevelList(const platform::Value& list, std::string_view key) {
    if (list.isDictionary()) return list[key];
    if (auto* items = list.listPtr()) {
        for (const auto& item : *items) {
            if (item.contains(key)) return item[key];
        }
    }
    return platform::Value();
}

std::optional<std::string> StoreSupport::text(const platform::Value& v) {
    if (auto* s = v.stringPtr()) return *s;
    if (v.isNumber()) return v.stringValue();
    return std::nullopt;
}

std::string StoreSupport::textOrEmpty(const platform::Value& v) { return text(v).value_or(""); }

std::string StoreSupport::describeDate(const std::optional<platform::Date>& date) {
    if (!date) return "(null)";
    return formatUtc(*date, "yyyy-MM-dd HH:mm:ss") + " +0000";
}

std::string StoreSupport::describeText(const std::optional<std::string>& text) { return text ? *text : "(null)"; }

void StoreSupport::addLog(const std::string& text) { Common::addLog(text); }

void StoreSupport::traceException(const std::string& inClass, const std::string& method, const std::string& severity,
                                  const std::string& content, const std::string& cause) {
    TracerManager::TraceInfo("Exception", inClass, method, severity, 0, std::current_exception(), content, "EX",
                             "ERROR", cause, "");
}

StoreSupport::Loader::Loader() : common_(Common::create()) { common_->addLoader(true, true, [] {}); }

StoreSupport::Loader::~Loader() { common_->removeLoader(); }

}  // namespace corvanta
