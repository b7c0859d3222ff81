#include "app/core/offline/WorkflowSupport.h"

#include <cmath>
#include <cstdio>

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/UserDefaults.h"

namespace corvanta {

namespace {

using platform::Date;
using platform::Value;

constexpr const char* kDateTime = "yyyy-MM-dd'T'HH:mm:ss";

platform::DateFormatter formatter(const char* pattern, const platform::TimeZone& zone) {
    platform::DateFormatter f;
    f.setLocale(platform::Locale::posix());
    f.setTimeZone(zone);
    f.setDateFormat(pattern);
    return f;
}

Date withoutSeconds(Date d) { return Date(std::floor(d.timeIntervalSinceReferenceDate() / 60.0) * 60.0); }

Date onEmployeeClock(Date d) { return d.addingTimeInterval(StoreSupport::employeeTimeZoneOffset()); }

std::string hoursText(double seconds) {
    if (!(seconds > 0)) return "0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.02f", seconds / 3600.0);
    std::string text = buffer;
    return text == "0.00" ? "0" : text;
}

// A UTC text or a date.
std::optional<Date> utcInstant(const Value& v) {
    if (v.isDate()) return v.asDate();
    return StoreSupport::convertUTCDateStrToDate(v);
}

}  // namespace

std::string WorkflowSupport::timeForTaskActivityStart() {
    auto stored = platform::UserDefaults::standard()->string(kLastActivatedTaskEndTime);
    if (stored && !stored->empty()) return *stored;
    return getCurrentUTCDateTimeString();
}

std::string WorkflowSupport::timeForTaskActivityStartWithEmployeeLocalZone(const std::string& utcText) {
    auto utc = StoreSupport::convertUTCDateStrToDate(Value(utcText));
    if (!utc) return "";
    return formatter(kDateTime, platform::TimeZone::utc()).string(onEmployeeClock(withoutSeconds(*utc)));
}

std::string WorkflowSupport::activityTimeInEmployeeZone() {
    return timeForTaskActivityStartWithEmployeeLocalZone(timeForTaskActivityStart());
}

void WorkflowSupport::updateEndTimeForTask(const std::string& utcText) {
    auto defaults = platform::UserDefaults::standard();
    defaults->set(kLastActivatedTaskEndTime, Value(utcText));
    defaults->synchronize();
}

std::string WorkflowSupport::getCurrentUTCDateTimeString() {
    return formatter(kDateTime, platform::TimeZone::utc()).string(Date::now());
}

std::string WorkflowSupport::getCurrentDateTimeFromString() {
    return formatter(kDateTime, platform::TimeZone::utc()).string(Common::getCurrentDateTime());
}

Date WorkflowSupport::getCurrentDateTimeWithSecondTime() {
    return Date(std::floor(onEmployeeClock(Date::now()).timeIntervalSinceReferenceDate()));
}

Date WorkflowSupport::getCurrentDate() { return Date(std::floor(Date::now().timeIntervalSinceReferenceDate())); }

std::string WorkflowSupport::getTimeSpentwithStartTime(const Value& startText) {
    auto start = StoreSupport::convertUTCDateStrToDate(startText);
    if (!start) return "0";
    return hoursText(Common::getCurrentDateTime().timeIntervalSince(withoutSeconds(*start)));
}

std::string WorkflowSupport::getTimeSpentwithStartTime(const Value& start, const Value& end) {
    auto from = utcInstant(start);
    if (!from) return "0";
    Date to = end.isNull() ? Date::now() : utcInstant(end).value_or(Date::now());
    // Both times are UTC instants: shifting one of them onto the employee's clock would add the
    // employee's offset to the time spent.
    return hoursText(withoutSeconds(to).timeIntervalSince(withoutSeconds(*from)));
}

std::optional<Date> WorkflowSupport::stringtodatewithoututc(const Value& text) {
    auto s = text.stringPtr();
    if (!s) return std::nullopt;
    return formatter(kDateTime, platform::TimeZone::current()).date(*s);
}

std::string WorkflowSupport::datetostringwithoututc(Date date) {
    return formatter(kDateTime, platform::TimeZone::current()).string(date);
}

std::string WorkflowSupport::datetostring(Date date) { return formatter(kDateTime, platform::TimeZone::utc()).string(date); }

std::string WorkflowSupport::employeeZoneText(Date date) { return datetostring(onEmployeeClock(date)); }

bool WorkflowSupport::isAssignedOrderUsingDate(const std::optional<Date>& start, const std::optional<Date>& end) {
    const Date limit = Date::fromTimeIntervalSince1970(86400);
    return start && end && *start > limit && *end > limit;
}

bool WorkflowSupport::isAssignedOrderUsingDateString(const Value& start, const Value& end) {
    return isAssignedOrderUsingDate(StoreSupport::getUTCdatefromstring(start), StoreSupport::getUTCdatefromstring(end));
}

Value WorkflowSupport::createdictionarywithdata(const Value& list) {
    Value out = Value(Value::Dictionary{});
    if (list.isDictionary()) return list;
    auto* items = list.listPtr();
    if (!items) return out;
    for (const auto& item : *items) {
        auto* entry = item.dictionaryPtr();
        if (!entry) continue;
        for (const auto& [key, value] : *entry) {
            bool nested = key == "WorksiteAddress" || key == "EquipmentAddress" || key == "travelinfo";
            out.set(key, nested && value.isList() ? createdictionarywithdata(value) : value);
        }
    }
    return out;
}

bool WorkflowSupport::allowStartStopFromOtherServiceCenter(const std::string& serviceCenter) {
    std::string company = StoreSupport::textOrEmpty(CoreDataHelper::getCredentials("loggedInCompany"));
    if (company.empty()) company = StoreSupport::employeeText("Company");
    Value all;
    OfflineServiceCalls::create()->getCompaniesSettings("", [&](const Value& v) { all = v; });
    if (auto* entries = all.listPtr()) {
        for (const auto& entry : *entries) {
            if (StoreSupport::textOrEmpty(entry["Key"]) != company) continue;
            if (entry["Value"][0]["AllowStartOtherServiceCenterOrder"].boolValue()) return true;
            break;
        }
    }
    std::string loggedIn = StoreSupport::textOrEmpty(CoreDataHelper::getCredentials("loggedInServiceCenterKey"));
    if (loggedIn.empty()) loggedIn = StoreSupport::employeeText("ServiceCenter");
    return Common::stringtrim(serviceCenter) == Common::stringtrim(loggedIn);
}

std::string WorkflowSupport::utcDateTimeDisplayToStringDateTime(const std::string& display) {
    for (const char* pattern : {"dd-MMM-yyyy | HH:mm", "dd-MMM-yyyy | hh:mm a"}) {
        if (auto parsed = formatter(pattern, platform::TimeZone::utc()).date(display)) {
            return formatter(kDateTime, platform::TimeZone::utc()).string(*parsed);
        }
    }
    return "";
}

std::optional<Date> WorkflowSupport::utcdateByRemovingEmpDatestr(const std::string& display) {
    std::string text = utcDateTimeDisplayToStringDateTime(display);
    if (text.empty()) return std::nullopt;
    auto parsed = StoreSupport::convertUTCDateStrToDate(Value(text));
    if (!parsed) return std::nullopt;
    return parsed->addingTimeInterval(-StoreSupport::employeeTimeZoneOffset());
}

void WorkflowSupport::clockoutclockindatastorewithdict(const Value& employee, const std::string& flag,
                                                       const std::string& method) {
    auto clockIn = StoreSupport::getUTCdatefromstring(employee["ClockInTime"]);
    Value entry = Value::dictionary({{"serviceOrder", Value("CLOCKIN")},
                                     {"segmentNo", Value("100")},
                                     {"task", Value("-3")},
                                     {"eststarttime", Value(clockIn)},
                                     {"estendtime", Value(clockIn)},
                                     {"starttime", Value(clockIn)},
                                     {"registrationdate", Value(clockIn)},
                                     {"endtime", Value(StoreSupport::getUTCdatefromstring(
                                                     Value(getCurrentDateTimeFromString())))},
                                     {"company", employee["ClockInCompany"]},
                                     {"serviceCenter", employee["ClockInServiceCenter"]},
                                     {"employeeNo", employee["EmployeeNo"]},
                                     {"shift", XMLOBJ_Common::getStringfromArrayOfDictionary(employee, "CurrentShift",
                                                                                             "ShiftID")}});
    if (flag == "true") {
        entry.set("taskstatus", Value("WIP"));
        entry.set("reason", Value("remove"));
        entry.set("updatestatus", Value("1"));
        if (method == "ClockOut") {
            CoreDataHelper::removeTimelogforclockinwithdict(entry);
        } else {
            CoreDataHelper::saveTimelogwithdict(entry, method);
        }
        return;
    }
    entry.set("taskstatus", Value(method == "ClockIn" ? "WIP" : "APPROVED"));
    entry.set("reason", Value(""));
    entry.set("updatestatus", Value("0"));
    CoreDataHelper::saveTimelogwithdict(entry, method);
}

}  // namespace corvanta
