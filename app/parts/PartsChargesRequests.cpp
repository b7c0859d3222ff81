#include "app/parts/PartsChargesRequests.h"

#include <optional>

#include "app/core/soap/XML_obj.h"
#include "platform/xml/Element.h"

namespace corvanta {

const SoapDeclaration<GetOthers>& GetOthers::declaration() {
    using Self = GetOthers;
    static const SoapDeclaration<Self> declaration{
        {"GetOthers", "IOthersService", "ServiceManager/OthersService.svc"},
        {
            accessToken(),
            text("companyName", &Self::company),
            text("serviceOrder", &Self::serviceorder),
            text("segment", &Self::segment),
            text("employeeNo", &Self::employeeNo),
            text("DataLanguage", &Self::dataLanguage),
        },
        recordResult(&Self::arrResponse, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

const SoapDeclaration<ReturnParts>& ReturnParts::declaration() {
    using Self = ReturnParts;
    static const SoapDeclaration<Self> declaration{
        {"ReturnParts", "IPartService", "ServiceManager/PartService.svc"},
        {
            accessToken(),
            text("companyName", &Self::company),
            text("serviceOrder", &Self::serviceorder),
            text("segment", &Self::segment),
            text("partQuantity", &Self::partQty),
            text("serviceWarehouse", &Self::serviceWarehouse),
            text("employeeno", &Self::employeeNo),
            text("lineNo", &Self::lineNo),
            text("IsCreateReturnReceipt",
                 +[](const Self& r) { return std::string(platform::Value(r.isCreateReturnReceipt).boolValue() ? "1" : "0"); }),
        },
        textResult(&Self::stringresponse),
        true,
    };
    return declaration;
}

platform::Value ReturnParts::parseXMLData() {
    const platform::xml::Element* result = resultElement();
    if (!result || !result->hasChildren()) return platform::Value(std::string());
    // The last value of each key wins.
    std::optional<std::string> returnStatus, returnMessage, receiptStatus, receiptMessage;
    for (const platform::xml::Element* child : result->children()) {
        const platform::Value pair = XML_obj::parseCompanySettings(*child);
        const std::string key = pair["Key"].stringValue();
        std::string value = pair["Value"].stringValue();
        if (key == "PartReturnStaus") returnStatus = std::move(value);
        else if (key == "PartReturnMsg") returnMessage = std::move(value);
        else if (key == "PartReceiptStaus") receiptStatus = std::move(value);
        else if (key == "PartReceiptMsg") receiptMessage = std::move(value);
    }
    if (isCreateReturnReceipt == "false") return platform::Value(returnMessage.value_or(""));
    if (returnStatus == "Error") return platform::Value(returnMessage.value_or(""));
    if (returnStatus == "Success" && receiptStatus == "Success") return platform::Value(std::string());
    if (returnStatus == "Success" && receiptStatus == "Error") return platform::Value(receiptMessage.value_or(""));
    return platform::Value(std::string());
}

}  // namespace corvanta
