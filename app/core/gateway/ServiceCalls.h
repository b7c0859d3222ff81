#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/gateway/ServiceCallsDelegate.h"
#include "app/core/store/BindedServiceCentersBO.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

class BaseDO;
class Timelog;
namespace gateway {
enum class AlertKind;
}

// The gateway through which the screens call the back office. A screen makes one for each use
// and calls one method; the reply keeps the object alive until it has been handled, so the
// local effects of an answer happen even after the screen has gone. Callbacks go to the weak
// `delegate1`. As a delegate itself every callback does nothing. Main thread only.
class ServiceCalls : public ServiceCallsDelegate, public std::enable_shared_from_this<ServiceCalls> {
public:
    using Delegate = std::weak_ptr<ServiceCallsDelegate>;
    using Completion = std::function<void(const platform::Value&)>;
    using OrderCompletion = std::function<void(bool success, const platform::Value& order)>;

    static std::shared_ptr<ServiceCalls> create();

    Delegate delegate1;
    // The request in flight, for the loader's cancel action.
    std::shared_ptr<BaseDO> requestobj;
    // Set by the pre-action check before it ends other running work on this object.
    bool isothersegmentstarted = false;
    bool isothertaskstarted = false;

    // --- Loader and alerts ---
    // The app's one overlay, without a cancel button; removing it takes it down whoever
    // showed it.
    void addloader();
    void removeloader();
    // On the paired watch during a watch action, else on the phone (tag 1001, no delegate).
    void showerroralertmessage(const std::string& text);
    // As above; on the phone with delegate1 and tag 900, on the watch with "Action"
    // "jumptohome" for any error but the generic one.
    void showerroralertmessagenew(const std::string& text);
    // As the first, with delegate1 as the alert's delegate.
    void showerroralertmessagePopup(const std::string& text);
    // Always on the phone: delegate1, tag 900 (back to the assigned orders).
    void JumptoAssignedOrderMessage(const std::string& text);

    // --- The call pattern's pieces (see GatewayCall.h) ---
    void traceCall(const std::string& selector, const std::string& severity, int line, const std::string& error,
                   const std::string& content, const std::string& kind, const std::string& cause);
    void recordEvent(const std::string& eventName);
    void showFailure(gateway::AlertKind kind, const std::string& text);
    // Sends a callback to delegate1 when it is still there.
    template <class Call>
    void tell(Call&& call) {
        if (auto d = delegate1.lock()) call(*d);
    }

    // ===== Order lists =====
    void getAssignedOrders(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                           const std::string& method);
    void getAssignedOrdersAfterSOCreation(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                                          const std::string& fromDate, const std::string& toDate,
                                          const std::string& method);
    void getAllOrders(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                      const std::string& method);
    void getAssignedOrdersForCreateOrder(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter,
                                         const std::string& method);
    void getAllReleaseAssignedOrders(Delegate delegate, std::int64_t pageIndex, const std::string& serviceCenter);
    // The status codes of the filter: "40" brings "70" and "50" brings "80", after them.
    static std::string statusCodeText(const std::vector<std::string>& statuscount);

    // ===== Order fetch =====
    void getServiceOrder(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                         const std::string& starttime, const std::string& endtime, const std::string& company,
                         const std::string& serviceCenter, const std::string& method);
    void getServiceOrderForPushnotification(Delegate delegate, const std::string& sonumber,
                                            const std::string& sosnumber, const std::string& starttime,
                                            const std::string& endtime, const std::string& company,
                                            const std::string& serviceCenter, const std::string& method);
    // Completion style: YES and the order, or NO and null; an empty error text is a success.
    // The request is filled and sent on the main queue (posted there from any other thread).
    void getServiceOrderWithsonumber(const std::string& sonumber, const std::string& sosnumber,
                                     const std::string& starttime, const std::string& endtime,
                                     const std::string& company, const std::string& serviceCenter,
                                     const std::string& method, OrderCompletion completionHandler);
    void getSOWithEmpNo(const std::string& empNo, const std::string& sonumber, const std::string& sosnumber,
                        const std::string& starttime, const std::string& endtime, const std::string& company,
                        const std::string& serviceCenter, const std::string& method, const std::string& employeeObj,
                        OrderCompletion completionHandler);
    // Returns at once; the work runs later on the main queue.
    void getServiceOrderWithEmpNo(const std::string& empNo, const std::string& sonumber,
                                  const std::string& sosnumber, const std::string& starttime,
                                  const std::string& endtime, const std::string& company,
                                  const std::string& serviceCenter, const std::string& method,
                                  OrderCompletion completionHandler);

    // ===== Order caches =====
    // The first order decides the cache (assigned when both planned times lie after
    // 1970-01-02); the order and segment numbers are not used.
    void updateBindedServiceOrdersEntity(const platform::Value::List& orders, const std::string& serviceorderno,
                                         const std::string& segmentno, const std::string& companyName,
                                         const std::string& serviceCenter, bool offline);
    // The side menu installed in the window, if any.
    std::shared_ptr<ServiceCallsDelegate> currentMenubarDelegate();

    // ===== Tasks =====
    void startTask(Delegate delegate, const platform::Value& task, const platform::Value& serviceorder,
                   const std::string& method);
    // The first task gets the percentage at once; the task store is written on success with
    // "UpdateProgressTask".
    void updateTaskProgress(Delegate delegate, platform::Value::List& taskarray, const std::string& percentage,
                            const platform::Value& serviceOrder, const std::string& method);

    // ===== Segments and task ends =====
    // On success the shared order gets its new "Action" and "IsSegmentStarted".
    void startSegment(Delegate delegate, const std::shared_ptr<platform::Value>& serviceOrder,
                      const std::string& method);
    void endSegment(Delegate delegate, const std::string& method);
    void endSegment(Delegate delegate, const std::string& method, const platform::Value& laborDetails);
    // Asks for labor details where the company wants them, then ends the task or segment.
    void showLaborDetailsAndDoEndTask(Delegate delegate, const std::string& method, bool atTaskLevel);
    void endTask(Delegate delegate, const std::string& method);
    void endTask(Delegate delegate, const std::string& method, const platform::Value& laborDetails);

    // ===== Clock-in =====
    // YES when clocked in or just clocked in (on the device alone without network), NO when
    // the automatic clock-in failed; not called when not clocked in and "AutoClockIn" is off.
    void isClockedIn(std::function<void(bool)> completion);
    void clockinsuccesswithdate(platform::Date date, bool isofflinerequest);
    // Clocks out of the clock-in company and in to the sign-in company, then goes on by word.
    void clockOutClockIn(Delegate delegate, const std::string& method);

    // ===== Running work and pre-action checks =====
    // Asks the back office what runs now (its reply brings the running-work state in line),
    // then goes on by word; "EndMeal" ends the meal task on this object.
    void getStartedSegmentTask(Delegate delegate, const std::string& method);
    // Ends, on this object, the running work in the way of the action (segment, travel or
    // task), or refuses work of another service centre with an alert. Sends nothing itself.
    void checkTaskSegment(Delegate delegate, const std::string& method);
    // The task that ran before the meal break; answered for "EndMeal" only.
    void getlastactivatedtask(Delegate delegate, const std::string& method);

    // ===== Travel =====
    // The company's travel set-up into the app and the store. The completion is called once
    // with YES when the answer is handled, a failure included.
    void getTravelDetails(const std::string& company, std::function<void(bool)> completion);
    // Begins travel, booked by the travel set-up. The travel information and map snapshot are
    // the caller's and get their booking keys written in place; either may be null.
    // Answers startTravelSuccess with YES or NO.
    void startTravel(Delegate delegate, const platform::Value& serviceOrder,
                     const std::shared_ptr<platform::Value>& travelInfo,
                     const std::shared_ptr<platform::Value>& mapInfo, const std::string& method);
    // Ends the running travel of the journal, asking for the distance driven when distance is
    // recorded; nothing happens when no travel runs or the technician cancels.
    void endTravel(Delegate delegate, const std::string& method);
    void endTravel(const std::shared_ptr<Timelog>& row, const std::string& estimateMiles,
                   const std::string& actualMiles, Delegate delegate, const std::string& method);

    // ===== Accept, reject and segment status =====
    // Records "Accepted" or "Rejected" on a copy of the order; the message comes back unchanged.
    void SaveEmployee(Delegate delegate, const std::string& action, const platform::Value& soDict,
                      const std::string& message);
    // Refuses (NO, after marksegmenterrorwithstring) to complete or release the segment that
    // runs on this device; YES otherwise. Answers before it returns; sends nothing.
    void canUpdateSOSStatus(const std::function<void(bool)>& completion, Delegate delegate,
                            const platform::Value& soDict, const std::string& action);
    // "Completed" completes the segment, any other word releases it.
    void UpdateSOSStatus(Delegate delegate, const std::string& action, const platform::Value& soDict,
                         const std::string& message);

    // Settings, labor, look-ups and housekeeping
    // Completions receive the result and nil, or nil and the error text.
    using ResultCompletion = std::function<void(const platform::Value& result, const std::optional<std::string>& error)>;
    using ServiceCentersCompletion = std::function<void(const std::optional<std::vector<BindedServiceCentersBO>>& centres,
                                                        const std::optional<std::string>& error)>;

    // ===== Company, service-centre and version settings (no alerts) =====
    // The active list when the company shows all service centres, falling back to the bound
    // list when that fails with a non-empty error text; else the bound list.
    void getServiceCentersForCompany(const std::string& company, const std::string& employeeNo, bool saveDB,
                                     ServiceCentersCompletion completion);
    // Virtual: a subclass may answer either list itself.
    virtual void getBindedServiceCentersForCompany(const std::string& company, const std::string& employeeNo,
                                                   bool saveDB, ServiceCentersCompletion completion);
    virtual void getActiveServiceCentersForCompany(const std::string& company, const std::string& employeeNo,
                                                   bool updateSettings, ServiceCentersCompletion completion);
    void getLaborMasterDataForCompany(const std::string& company, ResultCompletion completion);
    void getAllTomTomMasterData(const std::string& employeeNo, const std::string& cultureId, ResultCompletion completion);
    void getAppVersionData(const std::string& employeeNo, const std::string& cultureId, ResultCompletion completion);
    void getCompanySettings(const std::string& company, ResultCompletion completion);
    void getCompaniesSettings(ResultCompletion completion);

    // ===== Unactioned and notification counters (no alerts, no events) =====
    void getUnactionedCounter(Delegate delegate, const std::string& company, const std::string& employee,
                              const std::string& serviceCenter, const std::string& page);
    void getUnactionedCounter(const std::string& company, const std::string& employee,
                              const std::string& serviceCenter, std::function<void(std::int64_t)> completion);
    void getUnactionedAndDocNotification(Delegate delegate, const std::string& serviceCenter, const std::string& page);
    void getUnactionedAndDocNotificationWithServiceCenter(const std::string& serviceCenter, Completion completion);
    void getUnactionedAndDocNotificationCountInBackgroundMode(const std::string& serviceCenter, Completion completion);

    // ===== Labor records, approval and pay break code =====
    void getLaborTimeRecords(Delegate delegate, const std::string& forDate, const platform::Value& employee);
    // A null service-centre list is sent empty, an empty one as "All".
    void getALLLaborTimeRecordsForApproveLabor(Delegate delegate, const std::string& fromDate, const std::string& toDate,
                                               const std::string& company,
                                               const std::optional<std::string>& applicationServiceCentre,
                                               const std::string& isApprove, const std::string& serviceOrder,
                                               std::int32_t pageIndex, std::int32_t pageSize,
                                               const std::string& employee);
    void getServiceOrdersForManageLabor(Delegate delegate, const std::string& fromDate, const std::string& toDate,
                                        std::int64_t pageIndex, const std::string& searchedSOSegment,
                                        const platform::Value& employee);
    void getTechniciansForAutoSuggest(Delegate delegate, const std::string& searchedText);
    void approveLabors(Delegate delegate, const std::string& company, const platform::Value::List& sequenceNos);
    void getConfiguredCompanies(Delegate delegate);
    // The code, or null after a failure.
    void getPayBreakCode(std::function<void(const std::optional<std::string>&)> completion);

    // ===== Logout, cultures, error log, push registration, part return =====
    void logout(std::function<void(bool)> completion);
    void getERPCultureIDs(Completion completion);
    void logErrorWithExceptionType(const std::string& exceptionType, const std::string& source,
                                   const std::string& message, const std::string& stackTrace);
    // The tokens come from the login flow; the completion gets the error text or null.
    void savePushData(const platform::Value::List& companies, const std::string& currentEmpNo,
                      const std::string& deviceToken, const std::string& voipToken, const std::string& isTechFromSetting,
                      std::function<void(const std::optional<std::string>&)> completion);
    void returnPartQuantityForPartData(const platform::Value& partData, const std::string& isCreateReturnReceipt,
                                       std::function<void(bool, const std::string&)> completionHandler);

    // ===== Look-ups for parts, tasks, customers and employees =====
    void getSignOffReportFilterWithSO(const std::string& so, const std::string& sos, Completion completion);
    // Answers only a screen that takes other lines (ServiceCallsOtherLinesDelegate).
    void getOtherLines(Delegate delegate, const std::string& so, const std::string& sos, const std::string& company);
    void getPartsForAutoSuggest(const std::string& searchText, const std::string& company,
                                const std::string& serviceCenter, Completion completion);
    void getReplacementParts(const std::string& searchText, const std::string& company,
                             const std::string& serviceCenter, Completion completion);
    void getAllTask(const std::string& searchText, const std::string& company, Completion completion);
    void getModelCodeForAutoSuggest(const std::string& searchText, Completion completion);
    void getCustomerCodeForAutoSuggest(const std::string& searchText, Completion completion);
    void getCustomerCodeLists(const std::string& searchText, Completion completion);
    void getEmployeeCodeForAutoSuggest(const std::string& searchText, Completion completion);

    // ===== Equipment details, location, alarm codes, contacts =====
    // Not called after a failure.
    void fetchEquipmentLocationForUnitNo(const std::string& unitNo, const std::string& company, Completion completion);
    void getCustomerContactDetails(const std::string& so, const std::string& businessId, Completion completion);
    // Does nothing; the completion is never called.
    void getCountDetails(const std::string& so, const std::string& sos, Completion completion);
    void getEquipmentDetails(const std::string& unitNo, const std::string& company, const std::string& so,
                             std::int32_t sos, Completion completion);
    void getAlarmCodes(const std::string& company, const std::string& so, const std::string& sos,
                       Completion completion);

    // ===== Order-creation look-ups =====
    void getLOBListwithSearchText(const std::string& searchText, const std::string& company,
                                  const std::string& employeeNo, Completion completion);
    void getEquipmentDetailForAutoSuggest(const std::string& searchText, const std::string& customer,
                                          std::int32_t isLookup, std::int32_t index, std::int32_t pageSize,
                                          std::int32_t isNew, Completion completion);
    void getEquipmentsOnAutoSuggest(const std::string& unused, const std::string& searchText,
                                    const std::string& customer, const std::string& user, std::int32_t noOfRecords,
                                    const std::string& unitNo, const std::string& serialNo,
                                    const std::string& custMachineCode, const std::string& configurationCode,
                                    std::int32_t pageIndex, std::int32_t pageSize, Completion completion);
    void getModelDetailForAutoSuggest(const std::string& searchText, const std::string& employeeNo,
                                      const std::string& company, const std::string& numberOfRecord,
                                      Completion completion);
    void getCustomerForAutoSuggest(const std::string& searchText, std::int32_t isLookup, std::int32_t index,
                                   std::int32_t pageSize, Completion completion);
    void getDefaultServiceOrderDetails(Completion completion);
    void getJobCodeForAutoSuggest(const std::string& searchText, Completion completion);
    void getServiceTypeForAutoSuggest(const std::string& searchText, Completion completion);
    void getWarrantiesForAutoSuggest(const std::string& searchText, const std::string& noOfRecords,
                                     const std::string& showAll, const std::string& so, const std::string& segment,
                                     const std::string& unitNo, const std::string& segType, Completion completion);
    void getOEMForAutoSuggest(const std::string& searchText, const std::string& noOfRecords, Completion completion);
    void getSOSegments(const std::string& so, Completion completion);
    void getJobGroupForAutoSuggest(const std::string& searchText, std::int32_t byModel, const std::string& model,
                                   const std::string& manufacturer, Completion completion);
    void getWorkAddressForAutoSuggest(const std::string& searchText, std::int32_t bpType,
                                      const std::string& businessPartnerID, std::int32_t isLookUp,
                                      Completion completion);

    // ===== Order creation, segment details, unit change =====
    // Exactly one of the two is set: the error text, or the result.
    void createNewServiceOrderAndSegmentwithSO(
        const platform::Value& serviceOrder,
        std::function<void(const std::optional<std::string>& error, const platform::Value& result)> completion);
    void UpdateSegmentDetails(Delegate delegate, const std::string& orderNo, const std::string& segNo,
                              const std::string& segType, const std::string& chgDept, const std::string& serviceType,
                              const std::string& warrantyCode, const std::string& oem,
                              const std::string& drovanePAPIKey, const std::string& customerPO);
    // The employee and culture arguments are not used: the signed-in employee's are sent.
    void ChangeServiceOrder(Delegate delegate, const std::string& employee, const std::string& cultureID,
                            const std::string& changeUnitnoSOheader, const std::string& serviceOrderNo,
                            const std::string& serviceOrderSegNo, const std::string& customerCode,
                            const std::string& unitNo, const std::string& modelNo, const std::string& serialNo);

    // ===== Equipment service history =====
    void getServiceOrdersHistory(Delegate delegate, std::int64_t pageIndex, const platform::Value& query);
    void searchServiceOrdersHistory(Delegate delegate, std::int64_t pageIndex, const platform::Value& query);

    // ===== Segment and equipment texts and files =====
    void getSegmentText(Delegate delegate, const std::string& serviceOrderNo, const std::string& segmentNo,
                        std::int32_t serviceTextType, const std::string& language);
    void setSegmentText(Delegate delegate, const platform::Value& texts);
    void getEquipmentText(Delegate delegate, const std::string& unitNo, const std::string& cultureID);
    void getAllFiles(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                     const std::string& unitnumber, const std::string& company, const std::string& fileType);
    void getAllFiles(Delegate delegate, const std::string& sonumber, const std::string& sosnumber,
                     const std::string& company, const std::string& fileType);
    void saveAllFiles(Delegate delegate, const std::string& files, const std::string& fileType);

    // ===== Segment-grid column layout, release and assign retries =====
    void getSegmentGridColumnOrderMobile(Delegate delegate, const std::string& employeeNo);
    void SaveSegmentGridColumnOrderMobileResult(Delegate delegate, const std::string& employeeNo,
                                                const platform::Value::List& gridColumns);
    void getReleasedOrderSegment(Delegate delegate, const platform::Value& serviceOrder);
    void getAssignedServiceOrderSegment(Delegate delegate, const platform::Value& serviceOrder);

    // ===== Service quotes and video calls =====
    void getServiceQuoteSettings(Completion completion);
    // A null order sends none.
    void saveServiceQuoteRequestWithUnitDetails(const platform::Value& unitDetails, const platform::Value& customerDetails,
                                                const std::string& mobileNos, const std::string& emailIds,
                                                const platform::Value& items, const std::string& notes,
                                                const std::string& isEqExists, const platform::Value& dictSO,
                                                Completion completion);
    void getHistoryForVideoChat(std::int64_t index, std::int64_t pageSize, Completion completion);
    void getUsersForVideoChatForServiceOrder(const std::string& so, const std::string& segment, Completion completion);
    void searchUserForVideoChat(const std::string& searchText, Completion completion);
    void getAccessTokenForRoomNo(const std::string& roomNo, Completion completion);
    void connectUserForVideoChat(const std::string& toEmployeeCode, const std::string& toEmployeeName,
                                 const std::string& communicationID, const std::string& status,
                                 const std::string& serviceOrder, const std::string& segment,
                                 const std::string& startTime, const std::string& endTime, Completion completion);
    // The result is the reply's text.
    void disconnectUsersForVideoChat(const std::string& toEmployeeCode, const std::string& roomName,
                                     const std::string& communicationID, const std::string& status,
                                     const std::string& serviceOrder, const std::string& segment,
                                     const std::string& company, const std::string& serviceCenter,
                                     Completion completion);

    // ===== Travel location and delay reports (no loader, alert or events) =====
    void updateTechnicianTravelETA(float duration, float etaMiles, float currentLatitude, float currentLogitude);
    // The completion runs once after the answer, failed or not; never when nothing was sent.
    void updateTechnicianTravelLocation(std::function<void()> completion);

protected:
    ServiceCalls() = default;

private:
    void alertOnWatchOrPhone(const std::string& text, bool jumpAction, bool withDelegate, int tag);
    void showPhoneAlert(const std::string& text, bool withDelegate, int tag);
};

}  // namespace corvanta
