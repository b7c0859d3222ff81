#include "app/core/soap/ReportRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

const SoapDeclaration<GetSignOffReportFilter>& GetSignOffReportFilter::declaration() {
    using Self = GetSignOffReportFilter;
    static const SoapDeclaration<Self> declaration{
        {"getSignOffReportFilter", "IReportService", "ReportManager/ReportService.svc"},
        {
            accessToken(),
            text("SO", &Self::serviceOrder),
            text("SOS", &Self::segNo),
            text("Company", &Self::company),
            text("Emp", &Self::empNo),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
