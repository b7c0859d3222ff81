#pragma once

// The app's store model: one record class per entity, with its attribute constants.

#include <memory>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/Value.h"
#include "platform/store/Store.h"

namespace corvanta {

// --- Session and configuration ---

class Settings : public platform::store::Entity<Settings> {
public:
    static constexpr const char* entityName = "Settings";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serverURL{"serverURL"};
    static constexpr platform::store::TextAttribute isLoggedin{"isLoggedin"};
    static constexpr platform::store::TextAttribute isADUser{"isADUser"};
    static constexpr platform::store::TextAttribute appEnvironment{"appEnvironment"};
    static constexpr platform::store::TextAttribute breakcode{"breakcode"};
    static constexpr platform::store::ValueAttribute cultureInfo{"cultureInfo"};
    static constexpr platform::store::TextAttribute isBaseURLUpdatedFromLaunch{"isBaseURLUpdatedFromLaunch"};
    static constexpr platform::store::TextAttribute isBaseURLUpdatedFromSetting{"isBaseURLUpdatedFromSetting"};
    static constexpr platform::store::TextAttribute autoPopulatTechNameOnSignoff{"autoPopulatTechNameOnSignoff"};
};

class Credentials : public platform::store::Entity<Credentials> {
public:
    static constexpr const char* entityName = "Credentials";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    // Unused: the password lives in the keychain (see CoreDataHelper).
    static constexpr platform::store::TextAttribute password{"password"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceCenterKey{"serviceCenterKey"};
    static constexpr platform::store::TextAttribute serviceCenterValue{"serviceCenterValue"};
    static constexpr platform::store::TextAttribute loggedInCompany{"loggedInCompany"};
    static constexpr platform::store::TextAttribute loggedInServiceCenterKey{"loggedInServiceCenterKey"};
    static constexpr platform::store::TextAttribute loggedInServiceCenterValue{"loggedInServiceCenterValue"};
    static constexpr platform::store::TextAttribute technicianbool{"technicianbool"};
    static constexpr platform::store::TextAttribute locationInterval{"locationInterval"};
    static constexpr platform::store::TextAttribute appmode{"appmode"};
    static constexpr platform::store::BoolAttribute anyNewAssignOrder{"anyNewAssignOrder"};
    static constexpr platform::store::BoolAttribute calendarSyncMode{"calendarSyncMode"};
    static constexpr platform::store::TextAttribute calendarIdentifier{"calendarIdentifier"};
    static constexpr platform::store::BoolAttribute rememberme{"rememberme"};
};

class Users : public platform::store::Entity<Users> {
public:
    static constexpr const char* entityName = "Users";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    static constexpr platform::store::TextAttribute technicianbool{"technicianbool"};
    static constexpr platform::store::ValueAttribute empobj{"empobj"};
    static constexpr platform::store::ValueAttribute settingsobj{"settingsobj"};
    static constexpr platform::store::ValueAttribute accessrights{"accessrights"};
    static constexpr platform::store::DateAttribute lastsync{"lastsync"};
    static constexpr platform::store::ToMany usersCompanies{"usersCompanies", "BindedCompanies", "user"};
};

class BindedCompanies : public platform::store::Entity<BindedCompanies> {
public:
    static constexpr const char* entityName = "BindedCompanies";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute companyName{"companyName"};
    static constexpr platform::store::ToMany userServiceCenters{"userServiceCenters", "BindedServiceCenters",
                                                                "bindedCompany"};
    static constexpr platform::store::ToMany activeServiceCenters{"activeServiceCenters", "ActiveServiceCenters",
                                                                  "bindedCompany"};
};

class BindedServiceCenters : public platform::store::Entity<BindedServiceCenters> {
public:
    static constexpr const char* entityName = "BindedServiceCenters";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceCenterKey{"serviceCenterKey"};
    static constexpr platform::store::TextAttribute serviceCenterValue{"serviceCenterValue"};
    static constexpr platform::store::TextAttribute address{"address"};
    static constexpr platform::store::TextAttribute contact{"contact"};
    static constexpr platform::store::TextAttribute signOffReportLogoData{"signOffReportLogoData"};
};

class ActiveServiceCenters : public platform::store::Entity<ActiveServiceCenters> {
public:
    static constexpr const char* entityName = "ActiveServiceCenters";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceCenterKey{"serviceCenterKey"};
    static constexpr platform::store::TextAttribute serviceCenterValue{"serviceCenterValue"};
    static constexpr platform::store::TextAttribute address{"address"};
    static constexpr platform::store::TextAttribute contact{"contact"};
    static constexpr platform::store::TextAttribute signOffReportLogoData{"signOffReportLogoData"};
};

class CompanySettings : public platform::store::Entity<CompanySettings> {
public:
    static constexpr const char* entityName = "CompanySettings";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::ValueAttribute settingObj{"settingObj"};

    // Replaces the company's stored settings by one record (none for empty settings) in one
    // save; a failed save keeps the earlier record and answers the error.
    static platform::Result<void> saveCompanySettings(const platform::Value& settings, const std::string& company);
    // The same for the settings of all companies, kept under the empty company.
    static platform::Result<void> savemultipleCompanySettings(const platform::Value& settings);
};

class AppVersionData : public platform::store::Entity<AppVersionData> {
public:
    static constexpr const char* entityName = "AppVersionData";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute appDownloadURL{"appDownloadURL"};
    static constexpr platform::store::TextAttribute appPlatform{"appPlatform"};
    static constexpr platform::store::TextAttribute appVersionId{"appVersionId"};
    static constexpr platform::store::TextAttribute buildNo{"buildNo"};
    static constexpr platform::store::TextAttribute isActive{"isActive"};
    static constexpr platform::store::TextAttribute updateDate{"updateDate"};
    static constexpr platform::store::TextAttribute versionId{"versionId"};
};

class Grid : public platform::store::Entity<Grid> {
public:
    static constexpr const char* entityName = "Grid";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute columnName{"columnName"};
    static constexpr platform::store::TextAttribute columnOrder{"columnOrder"};
    static constexpr platform::store::TextAttribute columnValue{"columnValue"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    // Written as a Boolean by the order list, so kept as one.
    static constexpr platform::store::BoolAttribute visibility{"visibility"};

    // Every Grid row of the store, whatever employee it names (the argument does not filter).
    static std::vector<std::shared_ptr<Grid>> gridSettingsForEmployeeNo(const std::string& employeeNo);
};

class ReportTemplates : public platform::store::Entity<ReportTemplates> {
public:
    static constexpr const char* entityName = "ReportTemplates";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceCenter{"serviceCenter"};
    static constexpr platform::store::TextAttribute templateData{"templateData"};
    static constexpr platform::store::DateAttribute templateTime{"templateTime"};
};

class TaskMasters : public platform::store::Entity<TaskMasters> {
public:
    static constexpr const char* entityName = "TaskMasters";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute segmentID{"segmentID"};
    static constexpr platform::store::TextAttribute taskCode{"taskCode"};
    static constexpr platform::store::TextAttribute taskDescription{"taskDescription"};
    static constexpr platform::store::TextAttribute taskDescriptionView{"taskDescriptionView"};
};

class LaborMasterData : public platform::store::Entity<LaborMasterData> {
public:
    static constexpr const char* entityName = "LaborMasterData";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::ValueAttribute role{"role"};
    static constexpr platform::store::ValueAttribute apprentice{"apprentice"};
    static constexpr platform::store::ValueAttribute day{"day"};

    // Replaces the company's stored master data by one record of its "Roles", "Apprentice"
    // and "Days" (none for empty data) in one save; a failed save keeps the earlier record and
    // answers the error.
    static platform::Result<void> saveLaborMasterData(const platform::Value& masterData, const std::string& company);
};

class TravelDetails : public platform::store::Entity<TravelDetails> {
public:
    static constexpr const char* entityName = "TravelDetails";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::BoolAttribute istravel{"istravel"};
    static constexpr platform::store::BoolAttribute istravelinhours{"istravelinhours"};
    static constexpr platform::store::BoolAttribute istravelinmiles{"istravelinmiles"};
    static constexpr platform::store::BoolAttribute ishourswos{"ishourswos"};
    static constexpr platform::store::BoolAttribute ishoursmos{"ishoursmos"};
    static constexpr platform::store::BoolAttribute ismileswos{"ismileswos"};
    static constexpr platform::store::BoolAttribute ismilesmos{"ismilesmos"};
    static constexpr platform::store::TextAttribute traveltaskcode{"traveltaskcode"};
    static constexpr platform::store::TextAttribute traveltaskdescription{"traveltaskdescription"};
    static constexpr platform::store::TextAttribute costcompcode{"costcompcode"};
    static constexpr platform::store::TextAttribute costcompdescription{"costcompdescription"};
    static constexpr platform::store::TextAttribute distanceUnit{"distanceUnit"};
    static constexpr platform::store::BoolAttribute isDefaultEquipmentAddress{"isDefaultEquipmentAddress"};
    static constexpr platform::store::TextAttribute defaultWeatherUnit{"defaultWeatherUnit"};
};

class TravelMonthlyWO : public platform::store::Entity<TravelMonthlyWO> {
public:
    static constexpr const char* entityName = "TravelMonthlyWO";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute servicecenter{"servicecenter"};
    static constexpr platform::store::TextAttribute servicecentername{"servicecentername"};
    static constexpr platform::store::TextAttribute travelmode{"travelmode"};
    static constexpr platform::store::TextAttribute mwono{"mwono"};
    static constexpr platform::store::TextAttribute mwoseg{"mwoseg"};
};

// --- Orders, tasks and the journal ---

class BindedServiceOrders : public platform::store::Entity<BindedServiceOrders> {
public:
    static constexpr const char* entityName = "BindedServiceOrders";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentno{"segmentno"};
    static constexpr platform::store::DateAttribute estimatedstarttime{"estimatedstarttime"};
    static constexpr platform::store::DateAttribute estimatedendtime{"estimatedendtime"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceCenter{"serviceCenter"};
    static constexpr platform::store::TextAttribute employee{"employee"};
    static constexpr platform::store::TextAttribute execServiceCenter{"execServiceCenter"};
    static constexpr platform::store::TextAttribute execServiceCenterName{"execServiceCenterName"};
    static constexpr platform::store::TextAttribute jobDescription{"jobDescription"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute modelNo{"modelNo"};
    static constexpr platform::store::TextAttribute modelDescription{"modelDescription"};
    static constexpr platform::store::TextAttribute serialNo{"serialNo"};
    static constexpr platform::store::TextAttribute componentDescription{"componentDescription"};
    static constexpr platform::store::TextAttribute serviceDescription{"serviceDescription"};
    static constexpr platform::store::TextAttribute customer{"customer"};
    static constexpr platform::store::TextAttribute action{"action"};
    static constexpr platform::store::TextAttribute oldaction{"oldaction"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
    static constexpr platform::store::TextAttribute calendarEventId{"calendarEventId"};
};

class AllServiceOrders : public platform::store::Entity<AllServiceOrders> {
public:
    static constexpr const char* entityName = "AllServiceOrders";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentno{"segmentno"};
    static constexpr platform::store::DateAttribute eststarttime{"eststarttime"};
    static constexpr platform::store::DateAttribute estendtime{"estendtime"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceCenter{"serviceCenter"};
    static constexpr platform::store::TextAttribute employee{"employee"};
    static constexpr platform::store::TextAttribute execServiceCenter{"execServiceCenter"};
    static constexpr platform::store::TextAttribute execServiceCenterName{"execServiceCenterName"};
    static constexpr platform::store::TextAttribute jobDescription{"jobDescription"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute modelNo{"modelNo"};
    static constexpr platform::store::TextAttribute modelDescription{"modelDescription"};
    static constexpr platform::store::TextAttribute serialNo{"serialNo"};
    static constexpr platform::store::TextAttribute componentDescription{"componentDescription"};
    static constexpr platform::store::TextAttribute serviceDescription{"serviceDescription"};
    static constexpr platform::store::TextAttribute customer{"customer"};
    static constexpr platform::store::TextAttribute action{"action"};
    static constexpr platform::store::TextAttribute oldaction{"oldaction"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
    static constexpr platform::store::BoolAttribute isAvailableOffline{"isAvailableOffline"};
};

class ServiceOrderInfo : public platform::store::Entity<ServiceOrderInfo> {
public:
    static constexpr const char* entityName = "ServiceOrderInfo";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute so{"so"};
    static constexpr platform::store::TextAttribute sos{"sos"};
    static constexpr platform::store::TextAttribute customerpo{"customerpo"};
    static constexpr platform::store::TextAttribute customerreferenceno{"customerreferenceno"};
};

class Tasks : public platform::store::Entity<Tasks> {
public:
    static constexpr const char* entityName = "Tasks";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute employeeId{"employeeId"};
    static constexpr platform::store::TextAttribute lineNo{"lineNo"};
    static constexpr platform::store::DateAttribute estimatedstarttime{"estimatedstarttime"};
    static constexpr platform::store::DateAttribute estimatedendtime{"estimatedendtime"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class Timelog : public platform::store::Entity<Timelog> {
public:
    static constexpr const char* entityName = "Timelog";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute technician{"technician"};
    static constexpr platform::store::TextAttribute startedcompany{"startedcompany"};
    static constexpr platform::store::TextAttribute startedservicecenter{"startedservicecenter"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute task{"task"};
    static constexpr platform::store::TextAttribute taskstatus{"taskstatus"};
    static constexpr platform::store::TextAttribute shift{"shift"};
    static constexpr platform::store::TextAttribute reason{"reason"};
    static constexpr platform::store::TextAttribute parenttimelogid{"parenttimelogid"};
    static constexpr platform::store::TextAttribute completionpercentage{"completionpercentage"};
    static constexpr platform::store::TextAttribute updatestatus{"updatestatus"};
    static constexpr platform::store::DateAttribute starttime{"starttime"};
    static constexpr platform::store::DateAttribute endtime{"endtime"};
    static constexpr platform::store::DateAttribute eststarttime{"eststarttime"};
    static constexpr platform::store::DateAttribute estendtime{"estendtime"};
    static constexpr platform::store::DateAttribute registrationdate{"registrationdate"};
    static constexpr platform::store::ValueAttribute otherInfo{"otherInfo"};
    static constexpr platform::store::ValueAttribute laborInfo{"laborInfo"};
};

class SegmentText : public platform::store::Entity<SegmentText> {
public:
    static constexpr const char* entityName = "SegmentText";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    static constexpr platform::store::TextAttribute erpCultureId{"erpCultureId"};
    static constexpr platform::store::TextAttribute updatestatus{"updatestatus"};
    static constexpr platform::store::ValueAttribute segdict{"segdict"};
    static constexpr platform::store::TextAttribute EquipmentText{"EquipmentText"};
};

class EquipmentText : public platform::store::Entity<EquipmentText> {
public:
    static constexpr const char* entityName = "EquipmentText";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    static constexpr platform::store::TextAttribute erpCultureId{"erpCultureId"};
    static constexpr platform::store::TextAttribute updatestatus{"updatestatus"};
    static constexpr platform::store::ValueAttribute segdict{"segdict"};
    // The attribute "EquipmentText" (a member may not share its class's name).
    static constexpr platform::store::TextAttribute EquipmentText_{"EquipmentText"};
};

class LaborLines : public platform::store::Entity<LaborLines> {
public:
    static constexpr const char* entityName = "LaborLines";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrder{"serviceOrder"};
    static constexpr platform::store::TextAttribute sosegment{"sosegment"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute employeeNo{"employeeNo"};
    static constexpr platform::store::TextAttribute taskCode{"taskCode"};
    static constexpr platform::store::TextAttribute taskDescription{"taskDescription"};
    static constexpr platform::store::TextAttribute displayDuration{"displayDuration"};
    static constexpr platform::store::TextAttribute workDate{"workDate"};
    static constexpr platform::store::TextAttribute sequenceNo{"sequenceNo"};
    static constexpr platform::store::ValueAttribute otherInfo{"otherInfo"};
};

class ManageLabor : public platform::store::Entity<ManageLabor> {
public:
    static constexpr const char* entityName = "ManageLabor";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute laborTimeRecordId{"laborTimeRecordId"};
    static constexpr platform::store::TextAttribute employee{"employee"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceCenter{"serviceCenter"};
    static constexpr platform::store::TextAttribute segmentId{"segmentId"};
    static constexpr platform::store::DateAttribute startTime{"startTime"};
    static constexpr platform::store::DateAttribute endTime{"endTime"};
    static constexpr platform::store::TextAttribute duration{"duration"};
    static constexpr platform::store::BoolAttribute isApproved{"isApproved"};
    static constexpr platform::store::DateAttribute onlyDate{"onlyDate"};
    static constexpr platform::store::Int64Attribute seq_Id{"seq_Id"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

// --- Parts and other charges ---

class Parts : public platform::store::Entity<Parts> {
public:
    static constexpr const char* entityName = "Parts";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute partCode{"partCode"};
    static constexpr platform::store::Int64Attribute lineNo{"lineNo"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class Parts_Inventory_Warehouse : public platform::store::Entity<Parts_Inventory_Warehouse> {
public:
    static constexpr const char* entityName = "Parts_Inventory_Warehouse";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute partCode{"partCode"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute warehouseCode{"warehouseCode"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class Parts_Inventory_Location : public platform::store::Entity<Parts_Inventory_Location> {
public:
    static constexpr const char* entityName = "Parts_Inventory_Location";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute partCode{"partCode"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute warehouseCode{"warehouseCode"};
    static constexpr platform::store::TextAttribute binLocation{"binLocation"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class Others : public platform::store::Entity<Others> {
public:
    static constexpr const char* entityName = "Others";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::Int64Attribute lineNo{"lineNo"};
    static constexpr platform::store::ValueAttribute otherInfo{"otherInfo"};
};

// --- Equipment ---

class Equipments : public platform::store::Entity<Equipments> {
public:
    static constexpr const char* entityName = "Equipments";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
    static constexpr platform::store::ValueAttribute locationInfo{"locationInfo"};
};

class MeterReading : public platform::store::Entity<MeterReading> {
public:
    static constexpr const char* entityName = "MeterReading";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class WarrantyDetails : public platform::store::Entity<WarrantyDetails> {
public:
    static constexpr const char* entityName = "WarrantyDetails";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute warrantyCode{"warrantyCode"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

class ServiceHistory : public platform::store::Entity<ServiceHistory> {
public:
    static constexpr const char* entityName = "ServiceHistory";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::DateAttribute orderDate{"orderDate"};
    static constexpr platform::store::ValueAttribute otherInfo{"otherInfo"};
};

class ServiceHistoryLines : public platform::store::Entity<ServiceHistoryLines> {
public:
    static constexpr const char* entityName = "ServiceHistoryLines";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

// --- Documents, reports and forms ---

class AttachmentsData : public platform::store::Entity<AttachmentsData> {
public:
    static constexpr const char* entityName = "AttachmentsData";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute serviceOrderSegmentNo{"serviceOrderSegmentNo"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute fileId{"fileId"};
    static constexpr platform::store::TextAttribute fileName{"fileName"};
    static constexpr platform::store::TextAttribute fileType{"fileType"};
    static constexpr platform::store::TextAttribute title{"title"};
    static constexpr platform::store::TextAttribute fileUrl{"fileUrl"};
    static constexpr platform::store::TextAttribute thumbnailUrl{"thumbnailUrl"};
    static constexpr platform::store::TextAttribute uploadDate{"uploadDate"};
    static constexpr platform::store::TextAttribute previousDate{"previousDate"};
    static constexpr platform::store::TextAttribute previousFilename{"previousFilename"};
    static constexpr platform::store::TextAttribute isEdited{"isEdited"};
    static constexpr platform::store::TextAttribute isEditedFile{"isEditedFile"};
    static constexpr platform::store::TextAttribute zvkPidStatus{"zvkPidStatus"};
    static constexpr platform::store::TextAttribute uploadStatus{"uploadStatus"};
    static constexpr platform::store::TextAttribute updatestatus{"updatestatus"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
    static constexpr platform::store::TextAttribute path{"path"};
    static constexpr platform::store::TextAttribute thumbnailData{"thumbnailData"};
};

class FileChunks : public platform::store::Entity<FileChunks> {
public:
    static constexpr const char* entityName = "FileChunks";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute fileName{"fileName"};
    static constexpr platform::store::TextAttribute chunkId{"chunkId"};
    static constexpr platform::store::TextAttribute offset{"offset"};
    static constexpr platform::store::TextAttribute chunkSize{"chunkSize"};
    static constexpr platform::store::BoolAttribute uploaded{"uploaded"};
};

class SignOffReports : public platform::store::Entity<SignOffReports> {
public:
    static constexpr const char* entityName = "SignOffReports";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr platform::store::TextAttribute segmentNo{"segmentNo"};
    static constexpr platform::store::TextAttribute unitNo{"unitNo"};
    static constexpr platform::store::TextAttribute filename{"filename"};
    static constexpr platform::store::BoolAttribute isOfflineReport{"isOfflineReport"};
    static constexpr platform::store::TextAttribute updateStatus{"updateStatus"};
    static constexpr platform::store::ValueAttribute otherInfo{"otherInfo"};
};

class SignatureData : public platform::store::Entity<SignatureData> {
public:
    static constexpr const char* entityName = "SignatureData";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute customerCode{"customerCode"};
    static constexpr platform::store::TextAttribute customerName{"customerName"};
    static constexpr platform::store::TextAttribute customerSignature{"customerSignature"};
    static constexpr platform::store::TextAttribute technicianName{"technicianName"};
    static constexpr platform::store::TextAttribute technicianSignature{"technicianSignature"};
    static constexpr platform::store::TextAttribute signatureDate{"signatureDate"};
};

class Forms : public platform::store::Entity<Forms> {
public:
    static constexpr const char* entityName = "Forms";
    static std::vector<platform::store::EntityDescription::Member> members();
    static constexpr platform::store::TextAttribute employeeno{"employeeno"};
    static constexpr platform::store::TextAttribute company{"company"};
    static constexpr platform::store::TextAttribute serviceorderno{"serviceorderno"};
    static constexpr platform::store::TextAttribute segmentno{"segmentno"};
    static constexpr platform::store::TextAttribute transactionid{"transactionid"};
    static constexpr platform::store::TextAttribute checksum{"checksum"};
    static constexpr platform::store::ValueAttribute otherinfo{"otherinfo"};
};

// The model of the store file "Corvantas.sqlite": the 37 entities above, in this order.
std::shared_ptr<const platform::store::Model> corvantasModel();

}  // namespace corvanta
