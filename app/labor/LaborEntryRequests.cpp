#include "app/labor/LaborEntryRequests.h"

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/core/soap/XML_obj.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/orders/SegmentTaskRequests.h"
#include "app/shell/AppDelegate.h"
#include "platform/UserDefaults.h"

namespace corvanta {

namespace {

constexpr const char* kAuthenticationService = "OrganisationManager/AuthenticationService.svc";
constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";

std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }

platform::Value signedInAccessRights() {
    const auto& dict = AppDelegate::shared()->emp->dict();
    auto it = dict.find("AccessRights");
    return it == dict.end() ? platform::Value() : it->second;
}

std::shared_ptr<Employee> employeeOf(const platform::xml::Element* result) {
    std::shared_ptr<Employee> employee;
    if (result) employee = XML_obj::parseEmployeeObject(*result, false);
    return employee ? employee : Employee::create();
}

// The returned record becomes the signed-in one, with the rights kept from before.
void installEmployee(const std::shared_ptr<Employee>& employee, const platform::Value& accessRights) {
    auto app = AppDelegate::shared();
    app->emp = employee;
    employee->dict()["AccessRights"] = accessRights;
    auto offset = employee->dict().find("TimeZoneOffset");
    auto defaults = platform::UserDefaults::standard();
    defaults->set("emp_TimeZoneOffset", offset == employee->dict().end() ? platform::Value() : offset->second);
    defaults->synchronize();
    CoreDataHelper::saveusersettings(platform::Value(employee->dict()), "empobj");
    Common::updateapplicationcontextwithdict();
}

}  // namespace

// ===== Clock requests =====

template <class Self>
void ClockRequest<Self>::keepAccessRights() {
    accessRights_ = signedInAccessRights();
}

template <class Self>
platform::Value ClockRequest<Self>::parseXMLData() {
    employee_ = employeeOf(this->resultElement());
    return platform::Value(employee_->dict());
}

template <class Self>
void ClockRequest<Self>::parse() {
    if (this->fileFault()) return;
    parseXMLData();
    installEmployee(employee_, accessRights_);
}

template class ClockRequest<ClockIn>;
template class ClockRequest<ClockOut>;
template class ClockRequest<ClockOutClockIn>;

// ===== ClockIn =====

const SoapDeclaration<ClockIn>& ClockIn::declaration() {
    static const SoapDeclaration<ClockIn> declaration{
        {"ClockIn", "IAuthentication", kAuthenticationService}, {}, SoapResult<ClockIn>{}, true};
    return declaration;
}

std::string ClockIn::soapBody() {
    keepAccessRights();
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("currentuser", DataContract::OrganisationManager, empobj);
    writer.text("company", company);
    writer.text("appServicecenter", appServiceCenter);
    writer.text("dtUTCStartTime", startTime);
    return writer.finish();
}

// ===== ClockOut =====

const SoapDeclaration<ClockOut>& ClockOut::declaration() {
    static const SoapDeclaration<ClockOut> declaration{
        {"ClockOut", "IAuthentication", kAuthenticationService}, {}, SoapResult<ClockOut>{}, true};
    return declaration;
}

std::string ClockOut::soapBody() {
    keepAccessRights();
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.text("outFrom", outFrom);
    writer.fragment("currentuser", DataContract::OrganisationManager, empobj);
    writer.text("company", company);
    writer.text("appServicecenter", appServiceCenter);
    writer.text("computername", computerName);
    writer.text("MealIdleServiceCenter", MealIdleServiceCenter.value_or(""));
    writer.text("createdBy", createdBy);
    writer.text("dtUTCEndTime", endTime);
    return writer.finish();
}

// ===== CreateLunchOrder, CreateLunchTask =====

const SoapDeclaration<CreateLunchOrder>& CreateLunchOrder::declaration() {
    using Self = CreateLunchOrder;
    static const SoapDeclaration<Self> declaration{
        {"CreateLunchOrder", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("companyName", &Self::companyName),
            text("ServiceCenter", &Self::ServiceCenter),
            text("TimeZone", &Self::TimeZone),
            text("employeeNo", &Self::empNo),
        },
        recordResult(&Self::ServiceOrder, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<CreateLunchTask>& CreateLunchTask::declaration() {
    using Self = CreateLunchTask;
    static const SoapDeclaration<Self> declaration{
        {"CreateLunchTask", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            text("companyName", &Self::companyName),
            text("ServiceCenter", &Self::ServiceCenter),
            fragment("objServiceOrder", DataContract::CorvantaManager, &Self::objServiceOrder),
            text("TimeZone", &Self::TimeZone),
            text("employeeNo", &Self::empNo),
        },
        recordResult(&Self::lunchtask, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

// ===== ClockOutClockIn =====

const SoapDeclaration<ClockOutClockIn>& ClockOutClockIn::declaration() {
    static const SoapDeclaration<ClockOutClockIn> declaration{
        {"ClockOutClockIn", "IAuthentication", kAuthenticationService}, {}, SoapResult<ClockOutClockIn>{}, true};
    return declaration;
}

std::string ClockOutClockIn::soapBody() {
    keepAccessRights();
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    writer.fragment("currentuser", DataContract::OrganisationManager, currentuser);
    writer.text("outFrom", outFrom);
    writer.text("computername", computername1);
    writer.text("MealIdleServiceCenter", MealIdleServiceCenter.value_or(""));
    writer.text("newClockInCompany", newclockincompany);
    writer.text("newClockInServiceCenter", newclockinservicecenter);
    writer.text("createdBy", createdBy);
    writer.text("dtUTCInOutTime", endTime);
    return writer.finish();
}

// ===== StartSegment =====

const SoapDeclaration<StartSegment>& StartSegment::declaration() {
    static const SoapDeclaration<StartSegment> declaration{
        {"StartSegment", "IServiceOrder", kServiceOrderService}, {}, SoapResult<StartSegment>{}, true};
    return declaration;
}

std::string StartSegment::soapBody() {
    SoapBodyWriter writer(method());
    writer.text("accesstoken", signedInAccessToken());
    // These two declare only their data-contract prefix.
    writer.prefixedFragment("employee", DataContract::OrganisationManager, empobj);
    writer.prefixedFragment("objServiceOrder", DataContract::CorvantaManager, objserviceorder);
    writer.text("company", company);
    writer.text("applicationServiceCenter", appServiceCenter);
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("dtUTCStartTime", startTime);
    return writer.finish();
}

platform::Value StartSegment::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    if (result && result->hasChildren()) {
        AppDelegate::shared()->temparray = XML_obj::parseOrder(*result->children().front());
    }
    segment_ = XML_obj::parseSegmentResult(result);
    return platform::Value(segment_->dict());
}

void StartSegment::parse() {
    if (fileFault()) return;
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    app->isMealStarted = false;
    if (!app->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(platform::Value::dictionary({{"Method", platform::Value("jumptohome")}}));
    }
}

// ===== EndTask =====

const SoapDeclaration<EndTask>& EndTask::declaration() {
    static const SoapDeclaration<EndTask> declaration{
        {"EndTask", "IServiceOrder", kServiceOrderService}, {}, SoapResult<EndTask>{}, true};
    return declaration;
}

std::string EndTask::soapBody() { return workEndBody(method(), signedInAccessToken(), *this, &endTask); }

platform::Value EndTask::parseXMLData() {
    segment_ = XML_obj::parseSegmentResult(resultElement());
    return platform::Value(segment_->dict());
}

void EndTask::parse() {
    if (fileFault()) return;
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    Common::sendMessagetoWatchappwithDict(
        app->isMealStarted ? platform::Value::dictionary({{"isMealStarted", platform::Value("No")}})
                           : platform::Value::dictionary({{"Method", platform::Value("jumptohome")}}));
    app->isMealStarted = false;
    app->isStartedTask = false;
    app->isSegmentStarted = false;
}

}  // namespace corvanta
