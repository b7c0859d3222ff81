#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/store/BindedServiceCentersBO.h"
#include "app/core/store/Entities.h"
#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/store/Predicate.h"

namespace corvanta {

// The facade through which the app reads and writes its object store. Every operation runs on
// the main thread against the main context and saves after each change. Without a store (the
// file could not be opened) lookups give nothing and changes are not kept.
class CoreDataHelper {
public:
    using Row = std::shared_ptr<platform::store::ManagedObject>;
    using Rows = std::vector<Row>;

    // Keychain services of the secrets kept out of the store file: the sign-in password
    // (account "password") and each employee's session token (account = employee number).
    static constexpr const char* kKeychainService = "corvanta.credentials";
    static constexpr const char* kTokenKeychainService = "corvanta.sessionTokens";

    CoreDataHelper() = delete;

    // --- Generic entity operations ---
    // Every row of the entity; nothing for an unknown entity or when it has no rows.
    static std::optional<Rows> getallobjectsfromEntityName(std::string_view entityName);
    template <class E>
    static std::vector<std::shared_ptr<E>> getallobjects() {
        std::vector<std::shared_ptr<E>> out;
        if (auto rows = getallobjectsfromEntityName(E::entityName)) {
            for (auto& r : *rows) out.push_back(std::static_pointer_cast<E>(r));
        }
        return out;
    }
    // A new row in the main context (not saved); null for an unknown entity or without a store.
    static Row makeObjectForEntityName(std::string_view entityName);
    template <class E>
    static std::shared_ptr<E> makeObject() {
        return std::static_pointer_cast<E>(makeObjectForEntityName(E::entityName));
    }
    // Saves the main context to the file and answers the outcome.
    static platform::Result<void> saveAllCDStuff();
    static bool isEntitySaved(std::string_view entityName);

    // --- Settings row ---
    static void makeAndSaveSetting_IfNotDone();
    // The back-office base URL; empty until one is entered.
    static std::string getTheBaseUrlString();
    static platform::Result<void> updatebaseURL(const std::string& url);
    static platform::Result<void> saveThisBaseURLString(const std::string& url);
    static std::optional<std::string> getsettingforLogin();
    static platform::Result<void> savesettingforLogin(const std::string& value);
    static std::optional<std::string> getsettingForAppEvironment();
    static platform::Result<void> savesettingforAppEnvironment(const std::string& value);
    static std::optional<std::string> getsettingforIsADUser();
    static platform::Result<void> savesettingforIsADUser(const std::string& value);
    static std::optional<std::string> getsettingforBreakCode();
    static platform::Result<void> savesettingforBreakCode(const std::string& value);
    // The culture list; null when none is stored.
    static platform::Value getCultureInfo();
    static platform::Result<void> saveCultureInfo(const platform::Value& cultures);
    static std::optional<std::string> getAutoPopulatTechNameOnSignoff();
    static platform::Result<void> setAutoPopulatTechNameOnSignoff(const std::string& value);
    static std::optional<std::string> getIsBaseURLUpdatedFromLaunch();
    static platform::Result<void> saveIsBaseURLUpdatedFromLaunch(const std::string& value);
    static std::optional<std::string> getIsBaseURLUpdatedFromSetting();
    static platform::Result<void> saveIsBaseURLUpdatedFromSetting(const std::string& value);
    // The back office's culture number of a culture name; "2" when unknown.
    static std::string getERPCultureIdFromCultureId(const std::string& cultureId);

    // --- Credentials row ---
    // Keys: "employeeNo", "password", "company", "serviceCenterKey", "serviceCenterValue",
    // "technicianbool", "locationInterval", "appmode", "anyNewAssignOrder", "calendarSyncMode",
    // "calendarIdentifier", "rememberme", "loggedInCompany", "loggedInServiceCenterKey",
    // "loggedInServiceCenterValue". The password goes to the keychain, not the store file.
    static platform::Result<void> saveCredentials(const platform::Value& value, std::string_view whattosave);
    // Null when there is no credentials row or the key is unknown.
    static platform::Value getCredentials(std::string_view key);
    static std::optional<std::string> getTheUsername();
    static void clearCredentialsForEmployee(const std::string& employeeNo);

    // --- Users ---
    // Rows of the entity whose employeeNo equals the number ignoring case; nothing for an
    // unknown entity.
    static std::optional<Rows> getuserswithemployeeNo(const std::string& employeeNo, std::string_view entity);
    static std::vector<std::shared_ptr<Users>> getUsers(const std::string& employeeNo);
    static bool isUserswithemployeeNo(const std::string& employeeNo, std::string_view entity);
    // Keys: "technicianbool", "settingsobj", "empobj", "lastsync", "employeeNo", "accessrights"
    // on the Users row of getTheUsername(). The employee record's "AccessToken" is kept in the
    // keychain and put back on read.
    static platform::Result<void> saveusersettings(const platform::Value& value, std::string_view whattosave);
    static platform::Value getusersettingsfor(std::string_view key);
    static void saveusersettingsToReplaceADUsername(const std::string& oldEmployeeNo, const std::string& newEmployeeNo);
    static void deleteUser(const std::string& employeeNo);
    // Sign-out: forgets every stored session token (keychain) and blanks "AccessToken" in the
    // employee records of all Users rows.
    static platform::Result<void> clearStoredAccessTokens();

    // --- Travel set-up ---
    static void setupTravelData(const std::string& company, const std::function<void(bool)>& completion);
    static void configureTravelSetup(const std::string& company, const std::string& serviceCenter);

    // --- Companies and service centres ---
    static void saveBindedCompanyEntity(const std::vector<std::string>& companies, const std::string& employeeNo);
    static std::vector<std::string> retrieve_bindedcompanies(const std::string& employeeNo);
    static void saveBindedServiceCentersEntity(const std::vector<BindedServiceCentersBO>& serviceCenters,
                                               const std::string& companyName, const std::string& employeeNo);
    static void saveActiveServiceCentersEntity(const std::vector<BindedServiceCentersBO>& serviceCenters,
                                               const std::string& companyName, const std::string& employeeNo);
    // One group per company row of that name (normally one); empty groups are left out.
    static std::vector<std::vector<std::shared_ptr<BindedServiceCenters>>> retrieve_bindedservicecenterswithcompanyName(
        const std::string& companyName, const std::string& employeeNo);
    // Active service centres when the company shows all of them, else the bound ones.
    static std::vector<Rows> retrieve_servicecenterswithcompanyName(const std::string& companyName,
                                                                    const std::string& employeeNo);
    static bool isCompanyAndServiceCenterImportedForUser(const std::string& employeeNo,
                                                         const std::string& selectedCompany,
                                                         const std::string& selectedSC);
    static void deleteBindedCompaniesAndServiceCenters(const std::string& employeeNo);
    // Report data {"Code", "Address", "Contact", "SignOffReportLogoData"} onto the first row of that code.
    static void updateBindedServiceCenterData(const platform::Value& data);
    static void updateActiveServiceCentersData(const platform::Value& data);
    static std::optional<Rows> getServiceCenterDataHavingSCcode(const std::string& code, std::string_view entity);

    // --- Texts ---
    static void saveSegmentTextwithdict(const platform::Value& dict);
    static void saveEquipmentTextwithdict(const platform::Value& dict);
    static std::vector<std::shared_ptr<SegmentText>> retrieveSegmentTextfor(const platform::Value& dict);
    static std::vector<std::shared_ptr<EquipmentText>> retrieveEquipmentmentTextfor(const platform::Value& dict);
    static void insertNewSegmentTexts(const platform::Value::List& texts, const std::string& companyName);
    static std::vector<std::shared_ptr<SegmentText>> retrieveAllOfflineSegmentTextForCompany(
        const std::string& company, const std::string& employee);
    static std::vector<std::shared_ptr<SegmentText>> retrieveAllOfflineSegmentTextForCompany(
        const std::string& company, const std::string& employee, const std::string& serviceOrder,
        const std::string& sos);

    // --- Grid ---
    static void saveGridwithdict(const platform::Value& dict);
    static std::vector<std::shared_ptr<Grid>> retrieveGridfor(const platform::Value& dict);

    // --- Sign-off template and task catalogue ---
    static void saveSignOffTemplateForCompany(const std::string& company, const platform::Value& htmlTemplate);
    static std::vector<std::shared_ptr<ReportTemplates>> getSignOffTemplateForCompany(const std::string& company);
    static void saveTaskMasterdata(const platform::Value::List& records, const std::string& company);
    static std::vector<std::shared_ptr<TaskMasters>> getTaskcodeFromMaster(const std::string& company);

    // --- Deletion ---
    static platform::Result<void> deleteCDObject(const Row& row);
    // Deletes, per entity in list order, the rows matching `predicate` in the file directly.
    static void deleteCDEntityObjects(const std::vector<std::string>& entityNames,
                                      const platform::store::Predicate& predicate);
    // The wipe at sign-out and at a switch of employee: the "/Data" and "/Log Trace" folders
    // and every row of all entities except Settings, EquipmentText and AppVersionData. Fails
    // when the store cannot be read or the deletions cannot be saved; folders that cannot be
    // removed are only logged.
    static platform::Result<void> deleteCDEntityObjects();
    // The entities the wipe empties, in its order.
    static const std::vector<std::string>& wipedEntityNames();

    // The time-log journal: one Timelog row per work-flow action, running ("WIP") or ended
    // ("APPROVED"), sent ("1") or recorded offline and waiting for upload ("0"). Main thread,
    // main context.
    //
    // A journal entry is a dictionary with "employeeNo", "company", "serviceCenter",
    // "serviceOrder", "segmentNo", "task", "taskstatus", "starttime", "endtime", "eststarttime",
    // "estendtime", "registrationdate" (dates), "shift", "reason", "updatestatus", "otherInfo",
    // "laborDict" and "completionpercentage".
    using TimelogRows = std::vector<std::shared_ptr<Timelog>>;

    // Inserts or updates the entry's row and writes it to the file before returning. A running
    // entry first clears the other running rows of its class (clock-in or other); rows still
    // waiting for upload are never cleared that way.
    static void saveTimelogwithdict(const platform::Value& entry, const std::string& method);
    // Deletes the rows matching the entry's order, segment, company, technician, task and
    // status; a running clock-in entry that finds none clears the running clock-in rows.
    static void removeTimelogforclockinwithdict(const platform::Value& entry);
    // The rows the entry's "reason" selects ("remove", "getstartedtask", "getstartedsegment",
    // "getall", "getlastactivatedtask", else the exact-start lookup); nothing when the fetch fails.
    static std::optional<TimelogRows> retrievetimelogfor(const platform::Value& entry);
    static TimelogRows retrieveWIPtimelogs();
    // The running rows a new running row of the clock-in class (true) or of all other tasks
    // (false) replaces: one running row per class, and rows not yet uploaded are kept.
    static TimelogRows unusedWIPTimelogs(bool clockInClass);
    // Clears unusedWIPTimelogs(clockInClass); answers the activity-log text ("" when nothing went).
    static std::string removeUnusedWIPTimelogs(bool clockInClass);
    // The same for the other class, with the text going to the activity log.
    static void removeUnusedWIPTimelogs();
    // Deletes every row given; answers the activity-log text.
    static std::string removeTimelogs(const TimelogRows& rows);
    static void updateLogFile(const std::string& text);
    // Approved segment work, travel and task rows of a segment, newest start first; an empty
    // employee number takes every technician's rows.
    static std::optional<TimelogRows> retrieveApprovedtimelogsHavingCompany(const std::string& company,
                                                                          const std::string& serviceOrder,
                                                                          const std::string& soSegment,
                                                                          const std::string& employeeNo);

    // The selection of the order lists over the order caches: the signed-in technician, the
    // company and service centre and, when asked, the order filter (statuses, search text, dates).
    // Status names by code / 10; "Completed" is left out when completed orders are hidden.
    static std::vector<std::string> statusNames(bool hideCompleted);

    // The condition for `entityName` (BindedServiceOrders or AllServiceOrders: the date filter
    // names that entity's planned-time attributes). Nothing when no stored company settings
    // entry names the signed-in company. Refreshes the app's logged-in company from the
    // stored credentials.
    static std::optional<platform::store::Predicate> generateSOqueryfor(
        const std::vector<std::string>& statusCodes, const std::string& company, const std::string& serviceCenter,
        bool withoffline, std::string_view entityName = BindedServiceOrders::entityName);
};

}  // namespace corvanta
