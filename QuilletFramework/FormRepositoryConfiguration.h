#pragma once

#include <memory>
#include <string>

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
};

}  // namespace quillet
