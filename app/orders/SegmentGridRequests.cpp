#include "app/orders/SegmentGridRequests.h"

#include "app/core/soap/XML_obj.h"

namespace corvanta {

const SoapDeclaration<GetSegmentGridColumnOrderMobile>& GetSegmentGridColumnOrderMobile::declaration() {
    using Self = GetSegmentGridColumnOrderMobile;
    static const SoapDeclaration<Self> declaration{
        {"GetSegmentGridColumnOrderMobile", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            text("employeeNo", &Self::employeeNo),
            text("company", &Self::company),
        },
        recordResult(&Self::Segmentgridcolumnarray, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

}  // namespace corvanta
