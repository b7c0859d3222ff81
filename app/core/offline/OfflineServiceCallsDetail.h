#pragma once

// Internal to the offline twin's source files: the pieces its work-flow actions share.

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/offline/OfflineServiceCalls.h"
#include "app/core/offline/WorkflowSupport.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/shell/AppDelegate.h"
#include "platform/Value.h"

namespace corvanta::offline_detail {

using platform::Date;
using platform::Value;

inline constexpr const char* kClass = "OfflineServiceCalls";

inline std::shared_ptr<AppDelegate> app() { return AppDelegate::shared(); }
inline std::string emp(std::string_view key) { return StoreSupport::employeeText(key); }
inline std::string text(const Value& v) { return StoreSupport::textOrEmpty(v); }

// Runs `body`; an exception escaping it is traced and the operation ends there.
template <class Body>
bool guarded(const std::string& method, const std::string& severity, const std::string& content, Body&& body) {
    try {
        body();
        return true;
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, method, severity, content);
        return false;
    }
}

template <class Call>
void callBack(const std::weak_ptr<ServiceCallsDelegate>& delegate, Call&& call) {
    if (auto d = delegate.lock()) call(*d);
}

// The segment record's part ("ServiceOrder", "Task") as held, or null.
inline Value heldPart(std::string_view part) {
    const auto& dict = app()->segment->dict();
    auto found = dict.find(part);
    return found == dict.end() ? Value() : found->second;
}
inline Value heldTaskValue(std::string_view key) { return StoreSupport::valueInOneLevelList(heldPart("Task"), key); }

// "Completed" for an order whose status is "Complete", else `otherwise`.
inline std::string endedAction(const Value& order, const char* otherwise = "Stopped") {
    return text(order["ServiceOrderStatus"]) == "Complete" ? "Completed" : otherwise;
}

// A journal entry's common keys; missing values leave their key null.
inline Value journalEntry(const std::string& serviceOrder, const std::string& segmentNo, const std::string& task,
                          const std::string& status) {
    return Value::dictionary({{"serviceOrder", Value(serviceOrder)},
                              {"segmentNo", Value(segmentNo)},
                              {"task", Value(task)},
                              {"taskstatus", Value(status)},
                              {"employeeNo", Value(emp("EmployeeNo"))},
                              {"reason", Value("")},
                              {"updatestatus", Value("0")}});
}

// The technician's running non-clock-in rows of `company` (and of a segment when given).
CoreDataHelper::TimelogRows runningRows(const std::string& company, const std::string& serviceOrder = {},
                                        const std::string& segmentNo = {}, bool ofSegment = false);
// The running work: looked for under the clock-in company the starts are written with, then
// under the signed-in company; of several rows the latest start wins, a row of `preferredTask`
// first when given.
std::shared_ptr<Timelog> runningRow(const std::string& preferredTask = {});
std::shared_ptr<Timelog> runningRowOfSegment(const std::string& serviceOrder, const std::string& segmentNo,
                                             const std::string& preferredTask);

// Every listed order whose action is one of `running` gets the ended action and the state keys cleared.
void endListedOrders(const std::vector<std::string>& running, const char* otherwise,
                     const std::vector<std::pair<const char*, const char*>>& keys);

}  // namespace corvanta::offline_detail
