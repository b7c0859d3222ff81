
#include <cmath>

#include "app/core/base/Common.h"
#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/orders/FilterviewBO.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Predicate;
namespace ps = platform::store;

// Both caches name these fields alike; only the planned times differ.
const ps::TextAttribute kCompany{"company"};
const ps::TextAttribute kServiceCenter{"serviceCenter"};
const ps::TextAttribute kEmployee{"employee"};
const ps::TextAttribute kExecServiceCenter{"execServiceCenter"};
const ps::TextAttribute kAction{"action"};
const char* const kSearchFields[] = {"serviceOrderNo",   "jobDescription", "unitNo",
                                     "modelNo",          "modelDescription", "serialNo",
                                     "componentDescription", "serviceDescription"};

platform::Date wholeSecond(platform::Date d) { return platform::Date(std::round(d.timeIntervalSinceReferenceDate())); }

std::optional<Value> companySettingsOf(const std::string& company) {
    Value all;
    OfflineServiceCalls::create()->getCompaniesSettings("", [&](const Value& v) { all = v; });
    if (auto* entries = all.listPtr()) {
        for (const auto& entry : *entries) {
            if (StoreSupport::textOrEmpty(entry["Key"]) == company) return entry["Value"][0];
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> CoreDataHelper::statusNames(bool hideCompleted) {
    std::vector<std::string> names{"Select All", "Unactioned", "Accepted", "Rejected", "Started", "Stopped"};
    if (!hideCompleted) names.push_back("Completed");
    names.push_back("TravelStarted");
    names.push_back("TravelStopped");
    return names;
}

std::optional<Predicate> CoreDataHelper::generateSOqueryfor(const std::vector<std::string>& statusCodes,
                                                                     const std::string& company,
                                                                     const std::string& serviceCenter, bool withoffline,
                                                                     std::string_view entityName) {
    auto app = AppDelegate::shared();
    std::string loggedIn = StoreSupport::textOrEmpty(CoreDataHelper::getCredentials("loggedInCompany"));
    app->loggedinCompany = loggedIn;
    auto settings = companySettingsOf(loggedIn);
    if (!settings) return std::nullopt;
    bool multiServiceCenter = (*settings)["EnableMultiSC"].boolValue();

    std::string employee = StoreSupport::employeeText("EmployeeNo");
    bool hide = StoreSupport::isHideCompletedOrders();
    auto filter = FilterviewBO::current();
    bool filterEmpty = statusCodes.empty() && filter->searchkey.empty() && filter->fromdatestr.empty() &&
                       filter->todatestr.empty();
    bool hideInBase = withoffline && filterEmpty && hide;

    std::vector<Predicate> parts;
    if (multiServiceCenter) {
        parts.push_back(kCompany == company);
        parts.push_back(kEmployee == employee);
        if (hideInBase) parts.push_back(kAction != "Completed");
        // Bracketed so that company and technician bind both alternatives; an order without an
        // executing service centre may have it unset as well as empty.
        parts.push_back(Predicate::orAny({kExecServiceCenter == serviceCenter,
                                          Predicate::nullOrEmpty(kExecServiceCenter) && kServiceCenter == serviceCenter}));
    } else {
        parts.push_back(kCompany == company);
        parts.push_back(kServiceCenter == serviceCenter);
        parts.push_back(kEmployee == employee);
        if (hideInBase) parts.push_back(kAction != "Completed");
    }
    if (!withoffline || filterEmpty) return Predicate::andAll(std::move(parts));

    auto names = statusNames(hide);
    if (!statusCodes.empty()) {
        std::vector<Predicate> any;
        for (const auto& code : statusCodes) {
            auto index = Value(code).intValue() / 10;
            // A code outside the list names no status and so selects nothing.
            if (index >= 0 && static_cast<std::size_t>(index) < names.size()) any.push_back(kAction == names[index]);
        }
        parts.push_back(Predicate::orAny(std::move(any)));
    } else {
        std::vector<Value> all(names.begin(), names.end());
        parts.push_back(Predicate::in(kAction, std::move(all)));
    }

    if (!filter->searchkey.empty()) {
        std::vector<Predicate> any;
        for (const char* field : kSearchFields) {
            any.push_back(Predicate::containsIgnoringCaseAndDiacritics(ps::Key(field), filter->searchkey));
        }
        parts.push_back(Predicate::orAny(std::move(any)));
    }

    bool allOrders = entityName == AllServiceOrders::entityName;
    const ps::DateAttribute start{allOrders ? "eststarttime" : "estimatedstarttime"};
    const ps::DateAttribute end{allOrders ? "estendtime" : "estimatedendtime"};
    std::optional<platform::Date> from, toEnd;
    if (!filter->fromdatestr.empty()) {
        if (auto d = Common::datefromstringwithTimeZone(filter->fromdatestr)) from = wholeSecond(*d);
    }
    if (!filter->todatestr.empty()) {
        if (auto d = Common::datefromstringwithTimeZone(filter->todatestr)) toEnd = wholeSecond(d->addingTimeInterval(86399));
    }
    if (from && toEnd) {
        parts.push_back(Predicate::ge(start, *from) && Predicate::le(end, *toEnd));
    } else if (from) {
        parts.push_back(Predicate::ge(start, *from) || Predicate::ge(end, *from));
    } else if (toEnd) {
        parts.push_back(Predicate::le(start, *toEnd) || Predicate::le(end, *toEnd));
    }
    return Predicate::andAll(std::move(parts));
}

}  // namespace corvanta
