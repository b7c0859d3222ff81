#include "app/core/store/Entities.h"

#include <cstdlib>

#include "app/core/store/CoreDataStack.h"

namespace corvanta {

using Member = platform::store::EntityDescription::Member;

std::vector<Member> Settings::members() {
    return {serverURL,
            isLoggedin,
            isADUser,
            appEnvironment,
            breakcode,
            cultureInfo,
            isBaseURLUpdatedFromLaunch,
            isBaseURLUpdatedFromSetting,
            autoPopulatTechNameOnSignoff};
}

std::vector<Member> Credentials::members() {
    return {employeeNo,
            password,
            company,
            serviceCenterKey,
            serviceCenterValue,
            loggedInCompany,
            loggedInServiceCenterKey,
            loggedInServiceCenterValue,
            technicianbool,
            locationInterval,
            appmode,
            anyNewAssignOrder,
            calendarSyncMode,
            calendarIdentifier,
            rememberme};
}

std::vector<Member> Users::members() {
    return {employeeNo, technicianbool, empobj, settingsobj, accessrights, lastsync, usersCompanies};
}

std::vector<Member> BindedCompanies::members() { return {companyName, userServiceCenters, activeServiceCenters}; }

std::vector<Member> BindedServiceCenters::members() {
    return {serviceCenterKey, serviceCenterValue, address, contact, signOffReportLogoData};
}

std::vector<Member> ActiveServiceCenters::members() {
    return {serviceCenterKey, serviceCenterValue, address, contact, signOffReportLogoData};
}

std::vector<Member> CompanySettings::members() { return {company, settingObj}; }

std::vector<Member> AppVersionData::members() {
    return {appDownloadURL, appPlatform, appVersionId, buildNo, isActive, updateDate, versionId};
}

std::vector<Member> Grid::members() { return {columnName, columnOrder, columnValue, company, employeeNo, visibility}; }

std::vector<Member> ReportTemplates::members() { return {company, serviceCenter, templateData, templateTime}; }

std::vector<Member> TaskMasters::members() {
    return {company, segmentID, taskCode, taskDescription, taskDescriptionView};
}

std::vector<Member> LaborMasterData::members() { return {company, role, apprentice, day}; }

std::vector<Member> TravelDetails::members() {
    return {company,           istravel,
            istravelinhours,   istravelinmiles,
            ishourswos,        ishoursmos,
            ismileswos,        ismilesmos,
            traveltaskcode,    traveltaskdescription,
            costcompcode,      costcompdescription,
            distanceUnit,      isDefaultEquipmentAddress,
            defaultWeatherUnit};
}

std::vector<Member> TravelMonthlyWO::members() {
    return {company, servicecenter, servicecentername, travelmode, mwono, mwoseg};
}

std::vector<Member> BindedServiceOrders::members() {
    return {serviceOrderNo,   segmentno,         estimatedstarttime,    estimatedendtime,   company,  serviceCenter,
            employee,         execServiceCenter, execServiceCenterName, jobDescription,     unitNo,   modelNo,
            modelDescription, serialNo,          componentDescription,  serviceDescription, customer, action,
            oldaction,        otherinfo,         calendarEventId};
}

std::vector<Member> AllServiceOrders::members() {
    return {serviceOrderNo,   segmentno,         eststarttime,          estendtime,         company,  serviceCenter,
            employee,         execServiceCenter, execServiceCenterName, jobDescription,     unitNo,   modelNo,
            modelDescription, serialNo,          componentDescription,  serviceDescription, customer, action,
            oldaction,        otherinfo,         isAvailableOffline};
}

std::vector<Member> ServiceOrderInfo::members() { return {company, so, sos, customerpo, customerreferenceno}; }

std::vector<Member> Tasks::members() {
    return {serviceOrderNo, segmentNo, company, employeeId, lineNo, estimatedstarttime, estimatedendtime, otherinfo};
}

std::vector<Member> Timelog::members() {
    return {technician,
            startedcompany,
            startedservicecenter,
            serviceOrderNo,
            segmentNo,
            task,
            taskstatus,
            shift,
            reason,
            parenttimelogid,
            completionpercentage,
            updatestatus,
            starttime,
            endtime,
            eststarttime,
            estendtime,
            registrationdate,
            otherInfo,
            laborInfo};
}

std::vector<Member> SegmentText::members() {
    return {serviceOrderNo, segmentNo, company, employeeNo, erpCultureId, updatestatus, segdict, EquipmentText};
}

std::vector<Member> EquipmentText::members() {
    return {serviceOrderNo, segmentNo, company, employeeNo, erpCultureId, updatestatus, segdict, EquipmentText_};
}

std::vector<Member> LaborLines::members() {
    return {serviceOrder,    sosegment,       company,  employeeNo, taskCode,
            taskDescription, displayDuration, workDate, sequenceNo, otherInfo};
}

std::vector<Member> ManageLabor::members() {
    return {laborTimeRecordId, employee, company,    serviceCenter, segmentId, startTime,
            endTime,           duration, isApproved, onlyDate,      seq_Id,    otherinfo};
}

std::vector<Member> Parts::members() { return {serviceOrderNo, segmentNo, company, partCode, lineNo, otherinfo}; }

std::vector<Member> Parts_Inventory_Warehouse::members() { return {partCode, company, warehouseCode, otherinfo}; }

std::vector<Member> Parts_Inventory_Location::members() {
    return {partCode, company, warehouseCode, binLocation, otherinfo};
}

std::vector<Member> Others::members() { return {serviceOrderNo, segmentNo, company, lineNo, otherInfo}; }

std::vector<Member> Equipments::members() { return {company, unitNo, otherinfo, locationInfo}; }

std::vector<Member> MeterReading::members() { return {company, serviceOrderNo, segmentNo, otherinfo}; }

std::vector<Member> WarrantyDetails::members() {
    return {company, serviceOrderNo, segmentNo, unitNo, warrantyCode, otherinfo};
}

std::vector<Member> ServiceHistory::members() {
    return {company, unitNo, serviceOrderNo, segmentNo, orderDate, otherInfo};
}

std::vector<Member> ServiceHistoryLines::members() { return {company, serviceOrderNo, segmentNo, otherinfo}; }

std::vector<Member> AttachmentsData::members() {
    return {company,          serviceOrderNo, serviceOrderSegmentNo,
            unitNo,           fileId,         fileName,
            fileType,         title,          fileUrl,
            thumbnailUrl,     uploadDate,     previousDate,
            previousFilename, isEdited,       isEditedFile,
            zvkPidStatus,     uploadStatus,   updatestatus,
            otherinfo,        path,           thumbnailData};
}

std::vector<Member> FileChunks::members() { return {fileName, chunkId, offset, chunkSize, uploaded}; }

std::vector<Member> SignOffReports::members() {
    return {company, serviceOrderNo, segmentNo, unitNo, filename, isOfflineReport, updateStatus, otherInfo};
}

std::vector<Member> SignatureData::members() {
    return {company, customerCode, customerName, customerSignature, technicianName, technicianSignature, signatureDate};
}

std::vector<Member> Forms::members() {
    return {employeeno, company, serviceorderno, segmentno, transactionid, checksum, otherinfo};
}

std::vector<std::shared_ptr<Grid>> Grid::gridSettingsForEmployeeNo(const std::string&) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<Grid>(fetchRequest());
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<Grid>>{};
}

std::shared_ptr<const platform::store::Model> corvantasModel() {
    static const std::shared_ptr<const platform::store::Model> model = [] {
        using platform::store::EntityDescription;
        auto made = platform::store::Model::make("Corvantas", {
                                                                  EntityDescription::of<Settings>(),
                                                                  EntityDescription::of<Credentials>(),
                                                                  EntityDescription::of<Users>(),
                                                                  EntityDescription::of<BindedCompanies>(),
                                                                  EntityDescription::of<BindedServiceCenters>(),
                                                                  EntityDescription::of<ActiveServiceCenters>(),
                                                                  EntityDescription::of<CompanySettings>(),
                                                                  EntityDescription::of<AppVersionData>(),
                                                                  EntityDescription::of<Grid>(),
                                                                  EntityDescription::of<ReportTemplates>(),
                                                                  EntityDescription::of<TaskMasters>(),
                                                                  EntityDescription::of<LaborMasterData>(),
                                                                  EntityDescription::of<TravelDetails>(),
                                                                  EntityDescription::of<TravelMonthlyWO>(),
                                                                  EntityDescription::of<BindedServiceOrders>(),
                                                                  EntityDescription::of<AllServiceOrders>(),
                                                                  EntityDescription::of<ServiceOrderInfo>(),
                                                                  EntityDescription::of<Tasks>(),
                                                                  EntityDescription::of<Timelog>(),
                                                                  EntityDescription::of<SegmentText>(),
                                                                  EntityDescription::of<EquipmentText>(),
                                                                  EntityDescription::of<LaborLines>(),
                                                                  EntityDescription::of<ManageLabor>(),
                                                                  EntityDescription::of<Parts>(),
                                                                  EntityDescription::of<Parts_Inventory_Warehouse>(),
                                                                  EntityDescription::of<Parts_Inventory_Location>(),
                                                                  EntityDescription::of<Others>(),
                                                                  EntityDescription::of<Equipments>(),
                                                                  EntityDescription::of<MeterReading>(),
                                                                  EntityDescription::of<WarrantyDetails>(),
                                                                  EntityDescription::of<ServiceHistory>(),
                                                                  EntityDescription::of<ServiceHistoryLines>(),
                                                                  EntityDescription::of<AttachmentsData>(),
                                                                  EntityDescription::of<FileChunks>(),
                                                                  EntityDescription::of<SignOffReports>(),
                                                                  EntityDescription::of<SignatureData>(),
                                                                  EntityDescription::of<Forms>(),
                                                              });
        // The declaration above is fixed; a failure here is a programming error.
        if (!made) std::abort();
        return *made;
    }();
    return model;
}

}  // namespace corvanta
