#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/gateway/ServiceCallsDelegate.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

class Timelog;

// The offline twin of the web-service gateway: answers from the device's store what the
// gateway asks the back office for. Callbacks go to the weak `delegate1`. As a delegate
// itself every callback does nothing. Main thread only.
class OfflineServiceCalls : public ServiceCallsDelegate, public std::enable_shared_from_this<OfflineServiceCalls> {
public:
    using Completion = std::function<void(const platform::Value&)>;

    static std::shared_ptr<OfflineServiceCalls> create();

    std::weak_ptr<ServiceCallsDelegate> delegate1;

    // The overlay without a cancel button, through a fresh base-screen object; removing it
    // takes it down whoever showed it.
    void addloader();
    void removeloader();

    // The stored location of the unit's first stored row; no call when the unit is not stored.
    void fetchEquipmentLocationForUnitNo(const std::string& unitNo, const std::string& company, Completion completion);
    // The stored culture list (null when none).
    void getERPCultureIDs(Completion completion);
    // Answers nothing, as its online counterpart.
    void getCountDetails(const std::string& so, const std::string& sos, Completion completion);
    // Attachments of the employee's company still uploading or waiting to upload.
    std::int64_t uploadingFilesCount();
    // The company's stored settings dictionary, or null; the empty company gives the list of
    // {"Key", "Value"} entries of all companies. The first form shows the overlay.
    void getCompanySettings(const std::string& company, Completion completion);
    void getCompaniesSettings(const std::string& company, Completion completion);
    // The stored grid columns as dictionaries, or null when none is stored.
    void getGridSettings(const std::string& employeeNo, Completion completion);
    // A new segment record: "ServiceOrder" and, when asked, "Task" as one-level lists.
    platform::Value createServiceOrderAndTaskWithBoth(bool withTask, const platform::Value& serviceOrder,
                                                      const platform::Value& task);

    // ===== Work flow offline =====
    // Each action is carried out on the device: app state, order and task caches, and a journal
    // row waiting for upload ("updatestatus" "0"); then the gateway's callback by method name.
    // A call that takes a delegate stores it in `delegate1` first. Several operations run under
    // an exception guard: a caught exception is traced and the operation ends, without a
    // callback, keeping what it already wrote.
    using Delegate = std::weak_ptr<ServiceCallsDelegate>;

    // Set by checkTaskSegment for the end action it starts on this instance.
    bool isothersegmentstarted = false;
    bool isothertaskstarted = false;

    // --- Frame ---
    // Installs a new segment record (order and, when asked, task as one-level lists).
    void createSegmentwithBoth(bool withTask, const platform::Value& serviceOrder, const platform::Value& task);
    // The row's cached order as a one-level list; an empty list when not cached.
    platform::Value retrieveserviceorderwithtimelog(const Timelog& row);
    // The segment-record dictionary of a travel row's travel order.
    platform::Value retrievetravelserviceorderwithtimelog(const Timelog& row);
    // The cached order dictionary: getServiceOrderSuccess ("EndMealStartTask"),
    // getServiceOrderSuccessForTravel ("EndMealStartTravelTask"), else
    // getServiceOrderSuccessForSegment after a second look in the other cache.
    void getServiceOrder(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                         const std::string& starttime, const std::string& endtime, const std::string& company,
                         const std::string& serviceCenter, const std::string& method);
    // Rebuilds the running work from the journal into the segment record and answers by method.
    void getStartedSegmentTask(Delegate delegate, const std::string& method);
    // Ends the running work (segment, task, travel or meal) before new work starts, or refuses
    // work of another service centre with an alert.
    void checkTaskSegment(Delegate delegate, const std::string& method);

    // --- Tasks and segments ---
    // The order dictionary is edited in place (its new action and state).
    void startTask(Delegate delegate, const platform::Value::List& taskarray, platform::Value& serviceOrder,
                   const std::string& method);
    // Asks for labor details when required, then ends the task.
    void endTask(Delegate delegate, const platform::Value::List& taskarray, const platform::Value& serviceOrder,
                 const std::string& method);
    void endTask(Delegate delegate, platform::Value::List taskarray, platform::Value serviceOrder,
                 const std::string& method, const platform::Value& laborDetails);
    void startSegment(Delegate delegate, platform::Value& serviceOrder, const std::string& method);
    void endSegment(Delegate delegate, const platform::Value& serviceOrder, const std::string& method);
    void endSegment(Delegate delegate, platform::Value serviceOrder, const std::string& method,
                    const platform::Value& laborDetails);
    void showLaborDetailsAndDoEndTask(Delegate delegate, const platform::Value::List& taskArr,
                                      const platform::Value& soDict, const std::string& method, bool atTaskLevel);

    // --- Meal breaks ---
    platform::Value createLunchOrder(platform::Date startDate, platform::Date endDate);
    platform::Value createLunchTask(platform::Date startDate, platform::Date endDate);
    platform::Value createLunchOrderTask(platform::Date startDate, platform::Date endDate);
    // "EndMeal" ends the running break, any other name starts one. No callback.
    void StartStopMealbreakwithMethod(const std::string& method);

    // --- Clock, last task, progress ---
    // Clocks out of the clock-in company and in to the current one.
    void clockOutClockIn(Delegate delegate, const std::string& method);
    void getlastactivatedtask(Delegate delegate, const std::string& method);
    void updateTaskProgress(Delegate delegate, platform::Value::List taskarray, const std::string& percentage,
                            const platform::Value& serviceOrder, const std::string& method);
    // The cached order of a lookup dictionary as a one-level list, or an empty list.
    platform::Value getserviceorderwithdata(const platform::Value& lookup);
    // Writes the first order's new state into the cache that holds it.
    void updateBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& serviceorderno,
                                         const std::string& segmentno, const std::string& companyName,
                                         const std::string& serviceCenter, bool offline);
    std::shared_ptr<ServiceCallsDelegate> currentMenubarDelegate();

    // --- Travel ---
    // Travel and map information are not used offline.
    void startTravel(Delegate delegate, const platform::Value& serviceOrder, const platform::Value& travelInfo,
                     const platform::Value& mapInfo, const std::string& method);
    // Ends the running travel, asking for the distance when it is recorded.
    void endTravel(Delegate delegate, const std::string& method);
    void endTravel(const std::shared_ptr<Timelog>& row, const std::string& estimateMiles, const std::string& actualMiles,
                   Delegate delegate, const std::string& method);

protected:
    OfflineServiceCalls() = default;

private:
    void readCompanySettings(const std::string& company, const Completion& completion);
    void endTaskNow(const platform::Value::List& taskarray, platform::Value serviceOrder, const std::string& method,
                    const platform::Value& laborDetails);
    void endSegmentNow(platform::Value serviceOrder, const std::string& method, const platform::Value& laborDetails);
};

}  // namespace corvanta
