#include "app/core/base/Common.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"

#include <cstdio>
#include <exception>
#include <functional>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "app/core/store/TasksCoreDataHelper.h"
#include "app/equipment/EquipmentsCoreDataHelper.h"
#include "app/orders/CalendarSync.h"
#include "app/orders/FilterviewBO.h"
#include "app/parts/OthersCoreDataHelper.h"
#include "app/parts/PartsCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/UserDefaults.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Predicate;
namespace ps = platform::store;
using Rows = ServiceOrderCoreDataHelper::Rows;
using BSO = BindedServiceOrders;

constexpr const char* kClass = "ServiceOrderCoreDataHelper";

std::shared_ptr<ps::Context> mainContext() { return CoreDataStack::shared()->managedObjectContext(); }

template <class E>
std::optional<std::vector<std::shared_ptr<E>>> fetchIn(const std::shared_ptr<ps::Context>& context,
                                                      ps::FetchRequest request) {
    if (!context) return std::nullopt;
    auto rows = context->fetch<E>(request);
    if (!rows) {
        platform::debugLog(std::string(E::entityName) + " fetch failed: " + rows.error().localizedDescription());
        return std::nullopt;
    }
    return std::move(*rows);
}

template <class E>
std::vector<std::shared_ptr<E>> fetchAll(Predicate predicate) {
    return fetchIn<E>(mainContext(), E::fetchRequest().where(std::move(predicate))).value_or(std::vector<std::shared_ptr<E>>{});
}

void save(const char* operation) {
    if (auto saved = CoreDataHelper::saveAllCDStuff(); !saved) {
        platform::debugLog(std::string(operation) + ": Save Error: " + saved.error().localizedDescription());
    }
}

std::string employeeNo() { return StoreSupport::employeeText("EmployeeNo"); }

bool updatesEveryVisit(const Value& record) {
    std::string action = StoreSupport::textOrEmpty(record["Action"]);
    return action == "Completed" || action == "Unactioned";
}

bool textEquals(const std::optional<std::string>& stored, const Value& value) {
    auto* s = value.stringPtr();
    return stored && s && *stored == *s;
}

bool dateEquals(const std::optional<platform::Date>& stored, const std::optional<platform::Date>& value) {
    return stored && value && *stored == *value;
}

void setDescriptiveFields(BSO& row, const Value& record) {
    row.set(BSO::jobDescription, StoreSupport::text(record["JobDescription"]));
    row.set(BSO::unitNo, StoreSupport::text(record["UnitNo"]));
    row.set(BSO::modelNo, StoreSupport::text(record["ModelNo"]));
    row.set(BSO::modelDescription, StoreSupport::text(record["ModelDescription"]));
    row.set(BSO::serialNo, StoreSupport::text(record["SerialNo"]));
    row.set(BSO::componentDescription, StoreSupport::text(record["ComponentDescription"]));
    row.set(BSO::serviceDescription, StoreSupport::text(record["ServiceDescription"]));
}

// Registers or updates the visit's calendar event; answers false when calendar sync is off.
bool calendarStep(const std::shared_ptr<BSO>& row, Value& record, bool existing) {
    auto app = AppDelegate::shared();
    if (!app->syncWithCalendar || !app->calendarAccess) return false;
    if (existing) {
        record.set("CalendarEventId", Value(row->get(BSO::calendarEventId).value_or("")));
        row->set(BSO::otherinfo, record);
    }
    CalendarSync::shared()->addOrUpdateCalendarEventsForAssignedOrder(
        record, [row](const std::string& eventId, bool success) {
            if (success && !eventId.empty()) row->set(BSO::calendarEventId, eventId);
        });
    return true;
}

std::shared_ptr<BSO> insertRow(const Value& record, bool withExecServiceCenter) {
    auto row = CoreDataHelper::makeObject<BSO>();
    if (!row) return nullptr;
    row->set(BSO::estimatedstarttime, Common::getUTCdatefromstring(record["EstimatedStartTime"]));
    row->set(BSO::estimatedendtime, Common::getUTCdatefromstring(record["EstimatedEndTime"]));
    row->set(BSO::serviceOrderNo, StoreSupport::text(record["ServiceOrderNo"]));
    row->set(BSO::segmentno, StoreSupport::text(record["ServiceOrderSegmentNo"]));
    row->set(BSO::company, StoreSupport::text(record["Company"]));
    row->set(BSO::serviceCenter, StoreSupport::text(record["ServiceCenter"]));
    row->set(BSO::employee, employeeNo());
    if (withExecServiceCenter) {
        row->set(BSO::execServiceCenter, StoreSupport::text(record["ExecServiceCenter"]));
        row->set(BSO::execServiceCenterName, StoreSupport::text(record["ExecServiceCenterName"]));
    }
    setDescriptiveFields(*row, record);
    row->set(BSO::otherinfo, record);
    row->set(BSO::action, StoreSupport::text(record["Action"]));
    row->set(BSO::oldaction, StoreSupport::text(record["Action"]));
    row->set(BSO::calendarEventId, "");
    return row;
}

void removeCalendarEvent(const std::optional<std::string>& eventId) {
    CalendarSync::shared()->removeCalendarEventsOfAssignedOrders({eventId.value_or("")}, nullptr);
}

// Everything stored for a visit's segment, after its row has gone.
void deleteSegmentData(const std::string& company, const std::string& serviceOrder, const std::string& segmentNo,
                       const std::optional<platform::Date>& start, const std::optional<platform::Date>& end,
                       const std::string& unitNo) {
    TasksCoreDataHelper::deleteTaskswithServiceorder(serviceOrder, segmentNo, start, end, company);
    PartsCoreDataHelper::deletePartswithServiceorder(serviceOrder, segmentNo, company, std::nullopt, std::nullopt);
    EquipmentsCoreDataHelper::deleteEquipmentsDetailswithServiceorder(serviceOrder, segmentNo, company, unitNo);
    CoreDataHelper::deleteCDEntityObjects(
        {SignOffReports::entityName},
        Predicate::andAll({SignOffReports::serviceOrderNo == serviceOrder, SignOffReports::segmentNo == segmentNo,
                           SignOffReports::company == company}));
    CoreDataHelper::deleteCDEntityObjects(
        {AttachmentsData::entityName},
        Predicate::andAll({AttachmentsData::serviceOrderNo == serviceOrder,
                           AttachmentsData::serviceOrderSegmentNo == segmentNo, AttachmentsData::company == company}));
    OthersCoreDataHelper::deleteOtherswithServiceorder(serviceOrder, segmentNo, company);
    CoreDataHelper::deleteCDEntityObjects(
        {Forms::entityName}, Predicate::andAll({Forms::employeeno == employeeNo(), Forms::company == company,
                                                Forms::serviceorderno == serviceOrder, Forms::segmentno == segmentNo}));
}

Predicate segmentOfTechnician(const std::string& company, const std::string& serviceCenter, const Value& record) {
    return Predicate::andAll({BSO::company == company, BSO::serviceCenter == serviceCenter, BSO::employee == employeeNo(),
                              BSO::serviceOrderNo == Value(StoreSupport::text(record["ServiceOrderNo"])),
                              BSO::segmentno == Value(StoreSupport::text(record["ServiceOrderSegmentNo"]))});
}

// The travel and count updates work on a fresh child of the main context, synchronously.
void inChildContext(const std::function<void(const std::shared_ptr<ps::Context>&)>& body) {
    auto context = mainContext();
    if (!context) return;
    body(context->newChildContext());
}

bool saveChildThenStore(const std::shared_ptr<ps::Context>& child, const char* operation) {
    if (auto saved = child->save(); !saved) {
        platform::debugLog(std::string(operation) + ": Save Error: " + saved.error().localizedDescription());
        return false;
    }
    save(operation);
    return true;
}

}  // namespace

// ===== The cache proper =====

void ServiceOrderCoreDataHelper::saveBindedServiceOrdersEntity(const Value::List& orders, const std::string& company,
                                                               const std::string& serviceCenter) {
    StoreSupport::Loader loader;
    bool skippedCalendar = false;
    try {
        Rows candidates = retrieve_BindedServiceOrderswithIndex(0, false, company, serviceCenter).value_or(Rows{});
        std::string employee = employeeNo();
        Value::List fresh;
        for (const auto& incoming : orders) {
            Value record = incoming;
            auto start = Common::getUTCdatefromstring(record["EstimatedStartTime"]);
            auto end = Common::getUTCdatefromstring(record["EstimatedEndTime"]);
            bool matched = false;
            for (const auto& row : candidates) {
                if (!textEquals(row->get(BSO::serviceOrderNo), record["ServiceOrderNo"]) ||
                    !textEquals(row->get(BSO::segmentno), record["ServiceOrderSegmentNo"]) ||
                    !dateEquals(row->get(BSO::estimatedstarttime), start) ||
                    !dateEquals(row->get(BSO::estimatedendtime), end) || row->get(BSO::company) != company ||
                    row->get(BSO::employee) != employee) {
                    continue;
                }
                matched = true;
                setDescriptiveFields(*row, record);
                row->set(BSO::otherinfo, record);
                row->set(BSO::action, StoreSupport::text(record["Action"]));
                row->set(BSO::execServiceCenter, StoreSupport::text(record["ExecServiceCenter"]));
                row->set(BSO::execServiceCenterName, StoreSupport::text(record["ExecServiceCenterName"]));
                if (!calendarStep(row, record, true)) skippedCalendar = true;
                save("saveBindedServiceOrdersEntity");
                if (!updatesEveryVisit(record)) break;
            }
            if (!matched) fresh.push_back(record);
        }
        for (auto& record : fresh) {
            auto row = insertRow(record, true);
            if (!row) break;
            char line[512];
            auto start = row->get(BSO::estimatedstarttime), end = row->get(BSO::estimatedendtime);
            std::snprintf(line, sizeof line, "%s-%s-%s->%f-%s->%f", StoreSupport::textOrEmpty(record["ServiceOrderNo"]).c_str(),
                          StoreSupport::textOrEmpty(record["ServiceOrderSegmentNo"]).c_str(),
                          StoreSupport::textOrEmpty(record["EstimatedStartTime"]).c_str(),
                          start ? start->timeIntervalSinceReferenceDate() : 0.0,
                          StoreSupport::textOrEmpty(record["EstimatedEndTime"]).c_str(),
                          end ? end->timeIntervalSinceReferenceDate() : 0.0);
            platform::debugLog(line);
            if (!calendarStep(row, record, false)) skippedCalendar = true;
            save("saveBindedServiceOrdersEntity");
        }
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "saveBindedServiceOrdersEntity:withcompanyName:withServiceCenter:", "HIGH", "");
    }
    if (skippedCalendar) CoreDataHelper::saveCredentials(Value(true), "anyNewAssignOrder");
}

void ServiceOrderCoreDataHelper::insertNewBindedServiceOrdersEntity(const Value::List& orders, const std::string&,
                                                                    const std::string&) {
    StoreSupport::Loader loader;
    bool skippedCalendar = false;
    for (const auto& incoming : orders) {
        Value record = incoming;
        auto row = insertRow(record, false);
        if (!row) break;
        if (!calendarStep(row, record, false)) skippedCalendar = true;
    }
    save("insertNewBindedServiceOrdersEntity");
    if (skippedCalendar) CoreDataHelper::saveCredentials(Value(true), "anyNewAssignOrder");
}

std::optional<Rows> ServiceOrderCoreDataHelper::retrieve_BindedServiceOrderswithIndex(std::int64_t pageIndex,
                                                                                      bool offline,
                                                                                      const std::string& company,
                                                                                      const std::string& serviceCenter) {
    StoreSupport::Loader loader;
    try {
        auto predicate = CoreDataHelper::generateSOqueryfor(FilterviewBO::current()->statuscount, company,
                                                                     serviceCenter, offline);
        // Without a condition nothing can be told apart as the technician's: list nothing.
        if (!predicate || pageIndex < 0) return Rows{};
        auto request = BSO::fetchRequest().where(std::move(*predicate));
        if (pageIndex != 0) request.limitTo(kPageSize).offsetBy(static_cast<std::size_t>(kPageSize * (pageIndex - 1)));
        std::string sortBy = platform::UserDefaults::standard()->string("asgnorderdselectedSortBy").value_or("");
        if (sortBy == "assignmentdate_lowtohigh" || sortBy == "assignmentdate_hightolow") {
            request.sortedBy({BSO::estimatedstarttime, sortBy == "assignmentdate_lowtohigh", false});
        } else if (sortBy == "serviceorderno_lowtohigh" || sortBy == "serviceorderno_hightolow") {
            bool ascending = sortBy == "serviceorderno_lowtohigh";
            request.sortedBy(ps::SortDescriptor::naturalOrder(BSO::serviceOrderNo, ascending));
            request.sortedBy(ps::SortDescriptor::naturalOrder(BSO::segmentno, ascending));
        }
        return fetchIn<BSO>(mainContext(), std::move(request));
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieve_BindedServiceOrderswithIndex:withoffline:withcomapany:withServiceCenter:",
                                     "HIGH", "");
        return std::nullopt;
    }
}

void ServiceOrderCoreDataHelper::updateBindedServiceOrdersEntity(const Value::List& orders, const std::string& company,
                                                                 const std::string& serviceCenter, bool offline) {
    try {
        Rows candidates = retrieve_BindedServiceOrderswithIndex(0, false, company, serviceCenter).value_or(Rows{});
        std::string employee = employeeNo();
        for (const auto& record : orders) {
            bool everyVisit = updatesEveryVisit(record);
            auto start = Common::getUTCdatefromstring(record["EstimatedStartTime"]);
            auto end = Common::getUTCdatefromstring(record["EstimatedEndTime"]);
            for (const auto& row : candidates) {
                if (!textEquals(row->get(BSO::serviceOrderNo), record["ServiceOrderNo"]) ||
                    !textEquals(row->get(BSO::segmentno), record["ServiceOrderSegmentNo"]) ||
                    row->get(BSO::company) != company || row->get(BSO::serviceCenter) != serviceCenter ||
                    row->get(BSO::employee) != employee) {
                    continue;
                }
                if (!everyVisit && (!dateEquals(row->get(BSO::estimatedstarttime), start) ||
                                    !dateEquals(row->get(BSO::estimatedendtime), end))) {
                    continue;
                }
                row->set(BSO::otherinfo, record);
                row->set(BSO::action, StoreSupport::text(record["Action"]));
                if (!offline) row->set(BSO::oldaction, StoreSupport::text(record["Action"]));
                save("updateBindedServiceOrdersEntity");
                if (!everyVisit) break;
            }
        }
    } catch (const std::exception& e) {
        StoreSupport::traceException(kClass, "updateBindedServiceOrdersEntity:withcompanyName:withServiceCenter:withoffline:",
                                     "LOW",
                                     "Update Binded Service Orders Entity |Company : " + company +
                                         " | Service Center : " + serviceCenter);
        platform::debugLog(std::string("updateBindedServiceOrdersEntity: exception ") + e.what());
    }
}

Rows ServiceOrderCoreDataHelper::getserviceorderwithdata(const Value& lookup) {
    StoreSupport::Loader loader;
    auto start = lookup["estStartDate"].asDate(), end = lookup["estEndDate"].asDate();
    if (!start || !end) return {};
    auto request = BSO::fetchRequest().where(Predicate::andAll({
        BSO::company == Value(StoreSupport::text(lookup["company"])),
        BSO::employee == Value(StoreSupport::text(lookup["employeeNo"])),
        BSO::serviceOrderNo == Value(StoreSupport::text(lookup["serviceOrderNo"])),
        BSO::segmentno == Value(StoreSupport::text(lookup["segmentNo"])),
        Predicate::sameSecond(BSO::estimatedstarttime, *start),
        Predicate::sameSecond(BSO::estimatedendtime, *end),
    }));
    request.sortedBy(ps::SortDescriptor::desc(BSO::estimatedstarttime));
    return fetchIn<BSO>(mainContext(), std::move(request)).value_or(Rows{});
}

std::int64_t ServiceOrderCoreDataHelper::retrieve_BindedServiceOrderscounterWithAction(
    const std::vector<std::string>& statusCodes) {
    try {
        auto predicate = CoreDataHelper::generateSOqueryfor(statusCodes, StoreSupport::employeeText("Company"),
                                                                     StoreSupport::employeeText("ServiceCenter"), true);
        auto context = mainContext();
        if (!predicate || !context) return 0;
        auto count = context->count(BSO::fetchRequest().where(std::move(*predicate)));
        return count ? *count : 0;
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieve_BindedServiceOrderscounterWithAction:", "MEDIUM",
                                     "retrieve_BindedServiceOrderscounterWithAction");
        return 0;
    }
}

void ServiceOrderCoreDataHelper::deleteBindedServiceOrdersEntity(const Value& order, bool isEstimatedDateInUTC) {
    try {
        platform::debugLog("deleteBindedServiceOrdersEntity " + order.describe());
        auto convert = isEstimatedDateInUTC ? Common::convertUTCDateStrToDate : Common::getUTCdatefromstring;
        auto start = convert(order["EstimatedStartTime"]);
        auto end = convert(order["EstimatedEndTime"]);
        std::string serviceCenter = StoreSupport::textOrEmpty(order["ServiceCenter"]);
        std::string company = StoreSupport::textOrEmpty(order["Company"]);
        std::string serviceOrder = StoreSupport::textOrEmpty(order["ServiceOrderNo"]);
        std::string segmentNo = StoreSupport::textOrEmpty(order["ServiceOrderSegmentNo"]);
        std::string unitNo = StoreSupport::textOrEmpty(order["UnitNo"]);
        std::string employee = StoreSupport::textOrEmpty(order["EmployeeNo"]);
        if (company.empty() || serviceCenter.empty() || serviceOrder.empty() || segmentNo.empty() || employee.empty() ||
            !start || !end) {
            platform::debugLog("deleteBindedServiceOrders error: some fields are empty company -" + company + "- serviceCenter -" +
                     serviceCenter + "- SO -" + serviceOrder + "- SOS -" + segmentNo + "- employeeNo -" + employee +
                     "- EstimatedStartTime -" + StoreSupport::textOrEmpty(order["EstimatedStartTime"]) +
                     "- EstimatedEndTime -" + StoreSupport::textOrEmpty(order["EstimatedEndTime"]) + "-");
            return;
        }
        auto rows = fetchAll<BSO>(Predicate::andAll({
            BSO::company == company, BSO::serviceCenter == serviceCenter, BSO::serviceOrderNo == serviceOrder,
            BSO::segmentno == segmentNo, BSO::employee == employee, Predicate::sameSecond(BSO::estimatedstarttime, *start),
            Predicate::sameSecond(BSO::estimatedendtime, *end)}));
        if (rows.empty()) return;
        auto row = rows.front();
        if (AppDelegate::shared()->calendarAccess) removeCalendarEvent(row->get(BSO::calendarEventId));
        if (unitNo.empty()) unitNo = row->get(BSO::unitNo).value_or("");
        CoreDataHelper::deleteCDObject(row);
        deleteSegmentData(company, serviceOrder, segmentNo, start, end, unitNo);
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "deleteBindedServiceOrdersEntity:isEstimatedDateInUTC:", "MEDIUM",
                                     "deleteBindedServiceOrdersEntity");
    }
}

void ServiceOrderCoreDataHelper::deleteAllBindedServiceOrders() {
    try {
        auto rows = fetchAll<BSO>(Predicate::andAll({BSO::company == StoreSupport::employeeText("Company"),
                                                     BSO::serviceCenter == StoreSupport::employeeText("ServiceCenter"),
                                                     BSO::employee == employeeNo()}));
        for (const auto& row : rows) {
            std::string company = row->get(BSO::company).value_or("");
            std::string serviceOrder = row->get(BSO::serviceOrderNo).value_or("");
            std::string segmentNo = row->get(BSO::segmentno).value_or("");
            std::string unitNo = row->get(BSO::unitNo).value_or("");
            platform::debugLog("company -" + company + "- SO -" + serviceOrder + "- SOS -" + segmentNo + "- unitNo -" + unitNo + "- ");
            if (AppDelegate::shared()->calendarAccess) removeCalendarEvent(row->get(BSO::calendarEventId));
            auto start = row->get(BSO::estimatedstarttime), end = row->get(BSO::estimatedendtime);
            CoreDataHelper::deleteCDObject(row);
            deleteSegmentData(company, serviceOrder, segmentNo, start, end, unitNo);
        }
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "deleteAllBindedServiceOrders", "MEDIUM", "deleteAllBindedServiceOrders");
    }
}

// ===== Calendar ids =====

void ServiceOrderCoreDataHelper::addCalendarEventsForCompany(const std::string&, const std::string&) {
    if (!AppDelegate::shared()->calendarAccess) return;
    auto rows = retrieve_emptyCalenderEventIdServiceOrdersForCompany(StoreSupport::employeeText("Company"),
                                                                     StoreSupport::employeeText("ServiceCenter"));
    if (!rows) return;
    for (const auto& row : *rows) {
        CalendarSync::shared()->addOrUpdateCalendarEventsForAssignedOrder(
            row->get(BSO::otherinfo), [row](const std::string& eventId, bool success) {
                if (success && !eventId.empty()) row->set(BSO::calendarEventId, eventId);
            });
    }
    save("addCalendarEventsForCompany");
}

std::optional<Rows> ServiceOrderCoreDataHelper::retrieve_emptyCalenderEventIdServiceOrdersForCompany(
    const std::string& company, const std::string& serviceCenter) {
    return fetchIn<BSO>(mainContext(),
                        BSO::fetchRequest().where(Predicate::andAll({BSO::company == company,
                                                                     BSO::serviceCenter == serviceCenter,
                                                                     BSO::employee == employeeNo(),
                                                                     Predicate::nullOrEmpty(BSO::calendarEventId)})));
}

void ServiceOrderCoreDataHelper::clearCalendarEventIdsForEmployee(const std::string& employee) {
    auto store = CoreDataStack::shared()->persistentStoreCoordinator();
    if (!store) return;
    auto updated = store->batchUpdate(BSO::fetchRequest().where(BSO::employee == employee),
                                      {{BSO::calendarEventId, Value("")}});
    if (updated) {
        platform::debugLog(std::to_string(*updated) + " records updated");
    } else {
        platform::debugLog("clearCalendarEventIdsForEmployee: " + updated.error().localizedDescription());
    }
}

void ServiceOrderCoreDataHelper::clearCalendarEventIdForEmployee(const std::string& employee,
                                                                 const std::string& serviceOrder,
                                                                 const std::string& segmentNo,
                                                                 const std::string& company,
                                                                 const std::string& serviceCenter) {
    auto rows = fetchAll<BSO>(Predicate::andAll({BSO::serviceOrderNo == serviceOrder, BSO::segmentno == segmentNo,
                                                 BSO::company == company, BSO::serviceCenter == serviceCenter,
                                                 BSO::employee == employee}));
    if (rows.empty()) return;
    auto row = rows.front();
    auto eventId = row->get(BSO::calendarEventId);
    row->set(BSO::calendarEventId, "");
    save("clearCalendarEventIdForEmployee");
    auto app = AppDelegate::shared();
    if (app->syncWithCalendar && app->calendarAccess) removeCalendarEvent(eventId);
}

// ===== Travel state and counters =====

void ServiceOrderCoreDataHelper::updateTravelInfoInBindedServiceOrdersEntity(const Value& order,
                                                                             const std::string& company,
                                                                             const std::string& serviceCenter, bool) {
    try {
        inChildContext([&](const std::shared_ptr<ps::Context>& child) {
            auto rows = fetchIn<BSO>(child, BSO::fetchRequest().where(segmentOfTechnician(company, serviceCenter, order)))
                            .value_or(Rows{});
            if (rows.empty()) {
                saveBindedServiceOrdersEntity({order}, company, serviceCenter);
                return;
            }
            auto start = Common::getUTCdatefromstring(order["EstimatedStartTime"]);
            auto end = Common::getUTCdatefromstring(order["EstimatedEndTime"]);
            for (const auto& row : rows) {
                if (!dateEquals(row->get(BSO::estimatedstarttime), start) ||
                    !dateEquals(row->get(BSO::estimatedendtime), end)) {
                    continue;
                }
                row->set(BSO::action, StoreSupport::text(order["Action"]));
                Value stored = row->get(BSO::otherinfo);
                if (!stored.isDictionary()) stored = Value(Value::Dictionary{});
                for (const char* key : {"Action", "IsTravelStarted", "IsSegmentStarted"}) {
                    if (order[key].isNull()) {
                        stored.erase(key);
                    } else {
                        stored.set(key, order[key]);
                    }
                }
                row->set(BSO::otherinfo, stored);
                break;
            }
            saveChildThenStore(child, "updateTravelInfoInBindedServiceOrdersEntity");
        });
    } catch (const std::exception& e) {
        StoreSupport::traceException(kClass, "updateTravelInfoInBindedServiceOrdersEntity:withcompanyName:withServiceCenter:withoffline:",
                                     "HIGH", "updateTravelInfoInBindedServiceOrdersEntity");
        platform::debugLog(std::string("updateTravelInfoInBindedServiceOrdersEntity: exception ") + e.what());
    }
}

namespace {

void updateCount(const Value& record, const std::string& company, const std::string& serviceCenter,
                 const std::string& key, const char* operation) {
    try {
        inChildContext([&](const std::shared_ptr<ps::Context>& child) {
            auto rows = fetchIn<BSO>(child, BSO::fetchRequest().where(segmentOfTechnician(company, serviceCenter, record)))
                            .value_or(Rows{});
            for (const auto& row : rows) {
                Value stored = row->get(BSO::otherinfo);
                if (!stored.isDictionary()) stored = Value(Value::Dictionary{});
                if (record[key].isNull()) {
                    stored.erase(key);
                } else {
                    stored.set(key, record[key]);
                }
                row->set(BSO::otherinfo, stored);
                saveChildThenStore(child, operation);
            }
        });
    } catch (const std::exception& e) {
        StoreSupport::traceException(kClass, operation, "MEDIUM", operation);
        platform::debugLog(std::string(operation) + ": exception " + e.what());
    }
}

}  // namespace

void ServiceOrderCoreDataHelper::updateCountInBindedServiceOrdersEntity(const Value& record, const std::string& company,
                                                                        const std::string& serviceCenter,
                                                                        const std::string& key) {
    updateCount(record, company, serviceCenter, key, "updateCountInBindedServiceOrdersEntity");
}

void ServiceOrderCoreDataHelper::updatePartCountInBindedServiceOrdersEntity(const Value& record,
                                                                            const std::string& company,
                                                                            const std::string& serviceCenter) {
    updateCount(record, company, serviceCenter, "PartCount", "updatePartCountInBindedServiceOrdersEntity");
}

void ServiceOrderCoreDataHelper::updateOthersCountInBindedServiceOrdersEntity(const Value& record,
                                                                              const std::string& company,
                                                                              const std::string& serviceCenter) {
    updateCount(record, company, serviceCenter, "OthersCount", "updateOthersCountInBindedServiceOrdersEntity");
}

Rows ServiceOrderCoreDataHelper::retrieveBindedServiceOrderSegmentsForSO(const std::string& serviceOrder) {
    try {
        return fetchAll<BSO>(Predicate::andAll({BSO::company == StoreSupport::employeeText("Company"),
                                                BSO::serviceCenter == StoreSupport::employeeText("ServiceCenter"),
                                                BSO::serviceOrderNo == serviceOrder}));
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieveBindedServiceOrderSegmentsForSO:", "MEDIUM",
                                     "retrieveBindedServiceOrderSegmentsForSO");
        return {};
    }
}

// ===== Order info =====

void ServiceOrderCoreDataHelper::saveServiceOrderInfoData(const Value::List& records, const std::string& company) {
    StoreSupport::Loader loader;
    auto existing = retrieveAllServiceOrderOtherInfoDataHavingCompany(company);
    Value::List fresh;
    for (const auto& record : records) {
        bool matched = false;
        for (const auto& row : existing) {
            if (textEquals(row->get(ServiceOrderInfo::so), record["SONumber"]) &&
                textEquals(row->get(ServiceOrderInfo::sos), record["SOSNumber"])) {
                row->set(ServiceOrderInfo::customerpo, StoreSupport::text(record["CustomerPO"]));
                row->set(ServiceOrderInfo::customerreferenceno, StoreSupport::text(record["CustomerReferenceNo"]));
                save("saveServiceOrderInfoData");
                matched = true;
                break;
            }
        }
        if (!matched) fresh.push_back(record);
    }
    for (const auto& record : fresh) {
        auto row = CoreDataHelper::makeObject<ServiceOrderInfo>();
        if (!row) break;
        row->set(ServiceOrderInfo::company, company);
        row->set(ServiceOrderInfo::so, StoreSupport::text(record["SONumber"]));
        row->set(ServiceOrderInfo::sos, StoreSupport::text(record["SOSNumber"]));
        row->set(ServiceOrderInfo::customerpo, StoreSupport::text(record["CustomerPO"]));
        row->set(ServiceOrderInfo::customerreferenceno, StoreSupport::text(record["CustomerReferenceNo"]));
        save("saveServiceOrderInfoData");
    }
}

ServiceOrderCoreDataHelper::InfoRows ServiceOrderCoreDataHelper::retrieveServiceOrderOtherInfoForSO(
    const std::string& serviceOrder, const std::string& serviceOrderSegment, const std::string&) {
    try {
        return fetchAll<ServiceOrderInfo>(Predicate::andAll({ServiceOrderInfo::company == StoreSupport::employeeText("Company"),
                                                             ServiceOrderInfo::so == serviceOrder,
                                                             ServiceOrderInfo::sos == serviceOrderSegment}));
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieveServiceOrderOtherInfoForSO:serviceOrderSegment:forCompany:", "MEDIUM",
                                     "retrieveServiceOrderOtherInfoForSO");
        return {};
    }
}

ServiceOrderCoreDataHelper::InfoRows ServiceOrderCoreDataHelper::retrieveAllServiceOrderOtherInfoDataHavingCompany(
    const std::string& company) {
    try {
        return fetchAll<ServiceOrderInfo>(ServiceOrderInfo::company == company);
    } catch (const std::exception&) {
        StoreSupport::traceException(kClass, "retrieveAllServiceOrderOtherInfoDataHavingCompany:", "MEDIUM",
                                     "retrieveAllServiceOrderOtherInfoDataHavingCompany");
        return {};
    }
}

}  // namespace corvanta
