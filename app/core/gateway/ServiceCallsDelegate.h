#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

class GetStartedSegmentTask;

// What the web-service gateway and its offline twin call on the screen that started an
// operation (held as their weak `delegate1`). A screen overrides the callbacks of the
// operations it calls; the others do nothing.
class ServiceCallsDelegate {
public:
    virtual ~ServiceCallsDelegate();

    // --- Work flow: running-work lookups, by the method name passed ---
    virtual void segmentstarttaskcall(const std::shared_ptr<GetStartedSegmentTask>&) {}
    virtual void segmentstartcall(const std::shared_ptr<GetStartedSegmentTask>&) {}
    virtual void segmentstartmealcall(const std::shared_ptr<GetStartedSegmentTask>&) {}
    virtual void segmentclockoutcall(const std::shared_ptr<GetStartedSegmentTask>&) {}
    virtual void segmentstarttravelcall(const std::shared_ptr<GetStartedSegmentTask>&) {}
    virtual void segmentchecksuccess() {}
    virtual void offlinesegmentsuccess() {}

    // --- Work flow: the order of the running or chosen work ---
    virtual void getServiceOrderSuccess(const platform::Value& order) { (void)order; }
    virtual void getServiceOrderSuccessForTravel(const platform::Value& order) { (void)order; }
    virtual void getServiceOrderSuccessForSegment(const platform::Value& order) { (void)order; }

    // --- Work flow: ends, starts and clock switches ---
    virtual void checkclockincompany(const std::string& method) { (void)method; }
    virtual void endTaskClockOutSuccess() {}
    virtual void endTasksuccessForStartMeal() {}
    virtual void endTasksuccess() {}
    virtual void endsegmentsuccess() {}
    virtual void endTravelSuccess() {}
    virtual void endMealBreakSuccess(const std::string& method) { (void)method; }
    virtual void startTravelSuccess(bool started) { (void)started; }
    virtual void startsegmentsuccess() {}
    virtual void starttasksuccess() {}
    virtual void starttaskDonesuccess() {}
    virtual void callStartedTask() {}
    virtual void startmealsuccess() {}
    virtual void clockoutRequest() {}
    virtual void startMealBreak() {}
    virtual void startMealBreakCall() {}
    virtual void endMealStartTaskCall() {}
    virtual void startTaskRequest() {}
    virtual void startsegmentrequest() {}
    virtual void starttravelrequest() {}
    virtual void lastactivatedsuccess(const platform::Value& lastTask) { (void)lastTask; }
    virtual void updateTaskProgressSuccess() {}
    virtual void updateTaskProgressFailed() {}

    // --- Results of gateway requests ---
    virtual void getAssignedOrdersSuccess(const platform::Value& orders) { (void)orders; }
    virtual void getAllOrdersSuccess(const platform::Value& orders) { (void)orders; }
    // `loadorders:` (with the clock-in time, after a "Login" count) and `loadorders`.
    virtual void loadordersAt(platform::Date clockInTime) { (void)clockInTime; }
    virtual void loadorders() {}
    virtual void getServiceOrdersHistorySuccess(const platform::Value& orders) { (void)orders; }
    virtual void createFilterButton() {}
    virtual void saveemployeesucesswithstring(const std::string& action, const std::string& message) {
        (void)action, (void)message;
    }
    virtual void marksegmenterrorwithstring(const std::string& kind, const platform::Value& messages) {
        (void)kind, (void)messages;
    }
    virtual void marksegmentsuccesswithso(const std::string& so, const std::string& sos, const std::string& action) {
        (void)so, (void)sos, (void)action;
    }
    virtual void marksegmentendwithmessage(const std::string& message) { (void)message; }
    virtual void getEquipmentTextSuccesswithResponse(const std::string& text) { (void)text; }
    virtual void getEquipmentTextFailed() {}
    virtual void getSegmentSuccesswithResponse(const platform::Value& texts) { (void)texts; }
    virtual void getSegmentFailed() {}
    virtual void setSegemntSuccesswithstring(const std::string& reply) { (void)reply; }
    virtual void getFilesSuccess(const platform::Value& files, const std::string& fileType) { (void)files, (void)fileType; }
    virtual void saveAllFilesResponse(const std::string& response, bool success, const std::string& fileType) {
        (void)response, (void)success, (void)fileType;
    }
    virtual void getSegmentGridColumnOrderMobileSuccess(const platform::Value& columns) { (void)columns; }
    virtual void saveSegmentGridColumnOrderSuccess(const std::string& reply) { (void)reply; }
    virtual void getLaborTimeRecordsSuccess(const platform::Value& records, const platform::Value& forDate) {
        (void)records, (void)forDate;
    }
    virtual void getAllLaborTimeRecordsSuccess(const platform::Value& records, const platform::Value& fromDate,
                                               const platform::Value& toDate) {
        (void)records, (void)fromDate, (void)toDate;
    }
    virtual void getChangeUnitNumberSuccess(const std::string& reply) { (void)reply; }
    virtual void getLaborServiceOrdersSuccess(const platform::Value& orders) { (void)orders; }
    virtual void getTechniciansForAutoSuggestSuccess(const platform::Value& technicians) { (void)technicians; }
    virtual void approveLaborsSuccess(bool approved) { (void)approved; }
    virtual void getConfiguredCompaniesSuccess(const platform::Value& companies) { (void)companies; }
    virtual void getUpdateSegmentSuccess(const std::string& reply) { (void)reply; }
    virtual void getReleasedOrderSegmentSuccess(const platform::Value& reply, const std::optional<std::string>& errorText) {
        (void)reply, (void)errorText;
    }
    virtual void getAssignedOrderSegmentSuccess(const platform::Value& reply, const std::optional<std::string>& errorText) {
        (void)reply, (void)errorText;
    }
};

// The one callback that is sent only to screens that take it (found with dynamic_cast).
class ServiceCallsOtherLinesDelegate {
public:
    virtual ~ServiceCallsOtherLinesDelegate();
    virtual void getOtherLinesSuccess(const platform::Value& lines) = 0;
};

}  // namespace corvanta
