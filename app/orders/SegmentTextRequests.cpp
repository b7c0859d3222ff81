#include "app/orders/SegmentTextRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

const SoapDeclaration<GetText>& GetText::declaration() {
    using Self = GetText;
    static const SoapDeclaration<Self> declaration{
        {"GetText", "IServiceText", "ServiceText/ServiceTextService.svc"},
        {
            accessToken(),
            fragment("order", DataContract::ServiceText, &Self::order),
            text("companyNo", &Self::companyNo),
            text("employeeNo", &Self::employeeNo),
            text("serviceTextType", +[](const Self& r) { return std::to_string(r.serviceTextType); }),
        },
        recordResult(&Self::dict_response, platform::Value::Kind::Dictionary,
                     wholeOrEmptyDictionary<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
