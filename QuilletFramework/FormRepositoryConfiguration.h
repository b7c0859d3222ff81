#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace quillet {

// What the host app tells the forms framework about the technician, his orders and units and
// the company's set-up. Each setter copies its value into the framework's own state; the
// framework reads it when the configuration is handed over (FormManager). Main thread.
class FormRepositoryConfiguration {
public:
    static std::shared_ptr<FormRepositoryConfiguration> shared();
    static std::shared_ptr<FormRepositoryConfiguration> create() {
        return std::shared_ptr<FormRepositoryConfiguration>(new FormRepositoryConfiguration);
    }

    // Whether the framework works from its own store without its service.
    bool offlineModeEnabled() const { return offlineModeEnabled_; }
    void setOfflineModeEnabled(bool v) { offlineModeEnabled_ = v; }

    const std::string& userId() const { return userId_; }
    void setUserId(std::string v) { userId_ = std::move(v); }
    const std::string& employeeNo() const { return employeeNo_; }
    void setEmployeeNo(std::string v) { employeeNo_ = std::move(v); }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string v) { userName_ = std::move(v); }
    // The forms service.
    const std::string& baseURL() const { return baseURL_; }
    void setBaseURL(std::string v) { baseURL_ = std::move(v); }
    // The unit of the first order: a dictionary.
    const platform::Value& unitDetails() const { return unitDetails_; }
    void setUnitDetails(platform::Value v) { unitDetails_ = std::move(v); }
    // "ClientId", "ClientSecretKey", "TenantCode".
    const platform::Value& authenticateUserParameters() const { return authenticateUserParameters_; }
    void setAuthenticateUserParameters(platform::Value v) { authenticateUserParameters_ = std::move(v); }
    // One check-list entry per order segment; the offline download has something to fetch
    // only when this list is not empty.
    const platform::Value& serviceOrderDetailsList() const { return serviceOrderDetailsList_; }
    void setServiceOrderDetailsList(platform::Value v) { serviceOrderDetailsList_ = std::move(v); }
    // One entry per order: "ServiceOrder", "ListServiceSegment", "UnitNo".
    const platform::Value& serviceOrderUnitNumberList() const { return serviceOrderUnitNumberList_; }
    void setServiceOrderUnitNumberList(platform::Value v) { serviceOrderUnitNumberList_ = std::move(v); }
    const std::string& appGroupIdentifier() const { return appGroupIdentifier_; }
    void setAppGroupIdentifier(std::string v) { appGroupIdentifier_ = std::move(v); }
    bool showMenuButton() const { return showMenuButton_; }
    void setShowMenuButton(bool v) { showMenuButton_ = v; }
    bool useCollapsibleLayout() const { return useCollapsibleLayout_; }
    void setUseCollapsibleLayout(bool v) { useCollapsibleLayout_ = v; }
    const std::string& dateFormat() const { return dateFormat_; }
    void setDateFormat(std::string v) { dateFormat_ = std::move(v); }
    const std::string& timeFormat() const { return timeFormat_; }
    void setTimeFormat(std::string v) { timeFormat_ = std::move(v); }
    const std::string& timeZone() const { return timeZone_; }
    void setTimeZone(std::string v) { timeZone_ = std::move(v); }
    bool isMobileModeEnable() const { return isMobileModeEnable_; }
    void setIsMobileModeEnable(bool v) { isMobileModeEnable_ = v; }
    bool isMobileModeVisible() const { return isMobileModeVisible_; }
    void setIsMobileModeVisible(bool v) { isMobileModeVisible_ = v; }
    bool syncLocalization() const { return syncLocalization_; }
    void setSyncLocalization(bool v) { syncLocalization_ = v; }
    bool showAllTransaction() const { return showAllTransaction_; }
    void setShowAllTransaction(bool v) { showAllTransaction_ = v; }

    const std::string& userEmail() const { return userEmail_; }
    void setUserEmail(std::string v) { userEmail_ = std::move(v); }
    const std::string& employeeForeman() const { return employeeForeman_; }
    void setEmployeeForeman(std::string v) { employeeForeman_ = std::move(v); }
    const std::string& restrictActivity() const { return restrictActivity_; }
    void setRestrictActivity(std::string v) { restrictActivity_ = std::move(v); }
    const std::string& QuilletModuleCode() const { return quilletModuleCode_; }
    void setQuilletModuleCode(std::string v) { quilletModuleCode_ = std::move(v); }
    // Dictionaries of any values.
    const platform::Value& getChecklistParameters() const { return getChecklistParameters_; }
    void setGetChecklistParameters(platform::Value v) { getChecklistParameters_ = std::move(v); }
    const platform::Value& additionalParameters() const { return additionalParameters_; }
    void setAdditionalParameters(platform::Value v) { additionalParameters_ = std::move(v); }
    const platform::Value& employeeDetails() const { return employeeDetails_; }
    void setEmployeeDetails(platform::Value v) { employeeDetails_ = std::move(v); }
    const std::vector<std::int64_t>& soAuthorizationActivityNo() const { return soAuthorizationActivityNo_; }
    void setSoAuthorizationActivityNo(std::vector<std::int64_t> v) { soAuthorizationActivityNo_ = std::move(v); }
    // Seconds.
    double apiTimeout() const { return apiTimeout_; }
    void setApiTimeout(double v) { apiTimeout_ = v; }
    double imgScalingFactor() const { return imgScalingFactor_; }
    void setImgScalingFactor(double v) { imgScalingFactor_ = v; }
    double MinResolutionEdge() const { return minResolutionEdge_; }
    void setMinResolutionEdge(double v) { minResolutionEdge_ = v; }
    std::int64_t appName() const { return appName_; }
    void setAppName(std::int64_t v) { appName_ = v; }
    // The first screen; 1 is the forms list.
    std::int64_t screenName() const { return screenName_; }
    void setScreenName(std::int64_t v) { screenName_ = v; }
    bool isFromPushNotification() const { return isFromPushNotification_; }
    void setIsFromPushNotification(bool v) { isFromPushNotification_ = v; }
    bool authenticateUserOnly() const { return authenticateUserOnly_; }
    void setAuthenticateUserOnly(bool v) { authenticateUserOnly_ = v; }
    bool enableSalesFlag() const { return enableSalesFlag_; }
    void setEnableSalesFlag(bool v) { enableSalesFlag_ = v; }
    bool replaceMeter() const { return replaceMeter_; }
    void setReplaceMeter(bool v) { replaceMeter_ = v; }
    bool soCreationInERP() const { return soCreationInERP_; }
    void setSoCreationInERP(bool v) { soCreationInERP_ = v; }
    bool soCreationConfirm() const { return soCreationConfirm_; }
    void setSoCreationConfirm(bool v) { soCreationConfirm_ = v; }
    bool unitAvailableOffline() const { return unitAvailableOffline_; }
    void setUnitAvailableOffline(bool v) { unitAvailableOffline_ = v; }
    bool showEquipmentHistoryDownloadPDF() const { return showEquipmentHistoryDownloadPDF_; }
    void setShowEquipmentHistoryDownloadPDF(bool v) { showEquipmentHistoryDownloadPDF_ = v; }
    bool showInProgressActivitiesContinue() const { return showInProgressActivitiesContinue_; }
    void setShowInProgressActivitiesContinue(bool v) { showInProgressActivitiesContinue_ = v; }
    bool showInProgressActivitiesSubmit() const { return showInProgressActivitiesSubmit_; }
    void setShowInProgressActivitiesSubmit(bool v) { showInProgressActivitiesSubmit_ = v; }
    bool showInProgressActivitiesDelete() const { return showInProgressActivitiesDelete_; }
    void setShowInProgressActivitiesDelete(bool v) { showInProgressActivitiesDelete_ = v; }

private:
    FormRepositoryConfiguration() = default;

    bool offlineModeEnabled_ = false;
    std::string userId_, employeeNo_, userName_, baseURL_;
    platform::Value unitDetails_, authenticateUserParameters_;
    platform::Value serviceOrderDetailsList_, serviceOrderUnitNumberList_;
    std::string appGroupIdentifier_;
    bool showMenuButton_ = false, useCollapsibleLayout_ = false;
    std::string dateFormat_, timeFormat_, timeZone_;
    bool isMobileModeEnable_ = false, isMobileModeVisible_ = false;
    bool syncLocalization_ = false, showAllTransaction_ = false;
    std::string userEmail_, employeeForeman_, restrictActivity_, quilletModuleCode_;
    platform::Value getChecklistParameters_, additionalParameters_, employeeDetails_;
    std::vector<std::int64_t> soAuthorizationActivityNo_;
    double apiTimeout_ = 100, imgScalingFactor_ = 0, minResolutionEdge_ = 0;
    std::int64_t appName_ = 0, screenName_ = 0;
    bool isFromPushNotification_ = false, authenticateUserOnly_ = false, enableSalesFlag_ = false;
    bool replaceMeter_ = false, soCreationInERP_ = false, soCreationConfirm_ = false;
    bool unitAvailableOffline_ = false, showEquipmentHistoryDownloadPDF_ = false;
    bool showInProgressActivitiesContinue_ = false, showInProgressActivitiesSubmit_ = false;
    bool showInProgressActivitiesDelete_ = false;
};

}  // namespace quillet
