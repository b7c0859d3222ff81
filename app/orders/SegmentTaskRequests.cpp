#include "app/orders/SegmentTaskRequests.h"

#include "app/core/base/Common.h"
#include "app/core/session/SegmentBO.h"
#include "app/core/soap/SoapNamespaces.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/soap/XML_obj.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"

namespace corvanta {

namespace {

constexpr const char* kServiceOrderService = "ServiceManager/ServiceOrderService.svc";
constexpr const char* kTaskService = "ServiceManager/TaskService.svc";

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
std::string settingFlag(const char* key) { return AppDelegate::shared()->settings->flag(key) ? "1" : "0"; }

}  // namespace

std::string workEndBody(const std::string& method, const std::string& accessToken, const WorkEndFields& fields,
                        const std::string* endTask) {
    SoapBodyWriter writer(method);
    writer.text("accesstoken", accessToken);
    writer.fragment("employee", DataContract::OrganisationManager, fields.empobj);
    if (endTask) writer.fragment("endtask", DataContract::CorvantaManager, *endTask);
    writer.fragment("objServiceOrder", DataContract::CorvantaManager, fields.objserviceorder);
    writer.text("appServicecenter", fields.appServiceCenter);
    writer.text("company", fields.company);
    writer.text("approvedfrom", fields.approvedfrom);
    writer.text("computername", fields.computername1);
    writer.text("sendforapproval", fields.sendapprovalfrom);
    writer.text("loadImageCount", settingFlag("LoadImageCountMobile"));
    writer.text("loadTPOCount", settingFlag("LoadTPOCountMobile"));
    writer.text("createdBy", fields.createdBy);
    writer.text("dtUTCEndTime", fields.endTimeUTC);
    writer.nillableFragment("laborData", DataContract::CommonComponents, fields.labordetailsobj, "d4p2");
    return writer.finish();
}

// ===== StartTask =====

const SoapDeclaration<StartTask>& StartTask::declaration() {
    using Self = StartTask;
    static const SoapDeclaration<Self> declaration{
        {"StartTask", "IServiceOrder", kServiceOrderService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::employeeobj),
            fragment("starttask", DataContract::CorvantaManager, &Self::taskobj),
            fragment("objServiceOrder", DataContract::CorvantaManager, &Self::serverviceobj),
            text("company", &Self::company),
            text("loadImageCount", +[](const Self&) { return settingFlag("LoadImageCountMobile"); }),
            text("loadTPOCount", +[](const Self&) { return settingFlag("LoadTPOCountMobile"); }),
            text("dtUTCStartTime", &Self::startTime),
        },
        SoapResult<Self>{},
        true,
    };
    return declaration;
}

platform::Value StartTask::parseXMLData() {
    segment_ = XML_obj::parseSegmentResult(resultElement());
    return platform::Value(segment_->dict());
}

void StartTask::parse() {
    if (isError()) {
        fileRefusal(errormsg, true);
        return;
    }
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    const std::string code =
        XMLOBJ_Common::getStringfromArrayOfDictionary(platform::Value(segment_->dict()), "Task", "SegmentID").stringValue();
    Common::sendMessagetoWatchappwithDict(code == "-2"
                                              ? platform::Value::dictionary({{"isMealStarted", platform::Value("Yes")}})
                                              : platform::Value::dictionary({{"Method", platform::Value("jumptohome")}}));
}

// ===== SavePercentageTasks =====

const SoapDeclaration<SavePercentageTasks>& SavePercentageTasks::declaration() {
    using Self = SavePercentageTasks;
    static const SoapDeclaration<Self> declaration{
        {"SavePercentageTasks", "ITask", kTaskService},
        {
            accessToken(),
            fragment("objEmployee", DataContract::OrganisationManager, &Self::employeeobj),
            fragment("objTask", DataContract::CorvantaManager, &Self::taskobj),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

platform::Value SavePercentageTasks::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    std::string text = result ? result->text() : std::string();
    return platform::Value(text.empty() ? std::string("Success") : text);
}

// ===== GetLastActivatedTask =====

const SoapDeclaration<GetLastActivatedTask>& GetLastActivatedTask::declaration() {
    using Self = GetLastActivatedTask;
    static const SoapDeclaration<Self> declaration{
        {"GetLastActivatedTask", "ITask", kTaskService},
        {
            accessToken(),
            fragment("employee", DataContract::OrganisationManager, &Self::employeeobj),
            text("companyName", &Self::company),
            text("applicationServiceCenter", &Self::appServiceCenter),
        },
        recordResult(&Self::dict_response, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

// ===== EndSegment =====

const SoapDeclaration<EndSegment>& EndSegment::declaration() {
    using Self = EndSegment;
    static const SoapDeclaration<Self> declaration{
        {"EndSegment", "IServiceOrder", kServiceOrderService},
        {},  // built by soapBody: the labor element carries its nil mark
        SoapResult<Self>{},
        true,
    };
    return declaration;
}

std::string EndSegment::soapBody() { return workEndBody(method(), signedInAccessToken(), *this, nullptr); }

platform::Value EndSegment::parseXMLData() {
    segment_ = XML_obj::parseSegmentResult(resultElement());
    return platform::Value(segment_->dict());
}

void EndSegment::parse() {
    if (fileFault()) return;
    parseXMLData();
    auto app = AppDelegate::shared();
    app->segment = segment_;
    if (!app->isWatchappCall) {
        Common::sendMessagetoWatchappwithDict(platform::Value::dictionary(
            {{"Method", platform::Value("jumptohome")}, {"Msg", platform::Value(L("NoStartedTaskMessage"))}}));
    }
    app->isMealStarted = false;
    app->isStartedTask = false;
    app->isSegmentStarted = false;
}

}  // namespace corvanta
