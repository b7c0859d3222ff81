#include "app/core/soap/CommonComponentsRequests.h"

namespace corvanta {

namespace {

constexpr const char* kCommonComponentService = "CommonComponentsManager/CommonComponentService.svc";

// The "ex" data contract: extra data as KeyValueOfstringstring entries, then the exception.
std::string exceptionContract(const LogException& r) {
    std::string out = "<d4p1:Data>";
    for (const auto& [key, value] : r.dictExtraData) {
        out += "<KeyValueOfstringstring>";
        out += SoapBodyWriter::member("", "Key", key);
        out += SoapBodyWriter::member("", "Value", value.stringValue());
        out += "</KeyValueOfstringstring>";
    }
    out += "</d4p1:Data>";
    out += SoapBodyWriter::member("d4p1", "ExceptionType", r.exceptionType);
    out += SoapBodyWriter::member("d4p1", "Message", r.message);
    out += SoapBodyWriter::member("d4p1", "Source", r.source);
    out += SoapBodyWriter::member("d4p1", "StackTrace", r.stackTrace);
    out += SoapBodyWriter::member("d4p1", "TargetSite", r.targetSite);
    return out;
}

}  // namespace

const SoapDeclaration<LogException>& LogException::declaration() {
    using Self = LogException;
    static const SoapDeclaration<Self> declaration{
        {"LogException", "ICommonComponents", kCommonComponentService},
        {
            fragment("ex", DataContract::CommonComponents, &exceptionContract),
            text("ApplicationName", &Self::applicationName),
            text("companyName", &Self::company),
            text("serviceCenter", &Self::serviceCenter),
            text("employeeNo", &Self::employeeNo),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

}  // namespace corvanta
