#include "app/documents/DocumentRequests.h"

#include <algorithm>
#include <cctype>

#include "app/core/soap/XML_obj.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/xml/Element.h"

namespace corvanta {

namespace {

bool isStoreDown(const platform::Value& text) {
    const std::string* message = text.stringPtr();
    if (!message) return false;
    std::string lower = *message;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "zvkdown";
}

platform::Value textOrSuccess(const platform::xml::Element* result) {
    const std::string text = result ? result->text() : std::string();
    return platform::Value(text.empty() ? std::string("Success") : text);
}

}  // namespace

const SoapDeclaration<GetAllFiles>& GetAllFiles::declaration() {
    using Self = GetAllFiles;
    static const SoapDeclaration<Self> declaration{
        {"GetAllFiles", "IDocumentService", "ServiceManager/DocumentService.svc/soap"},
        {
            accessToken(),
            text("Company", &Self::company),
            text("ServiceOrderNumber", &Self::serviceOrder),
            text("ServiceOrderSegment", &Self::segNo),
            text("UnitNo", +[](const Self& r) { return r.unitnumber == "N/A" ? std::string() : r.unitnumber; }),
            text("IsDataRequired", +[](const Self&) { return std::string("0"); }),
            text("FileType", &Self::fileType),
            text("employeeNo", &Self::employeeNo),
        },
        recordResult(&Self::array_response, platform::Value::Kind::List, eachChild<&XML_obj::parseOrder>),
        true,
    };
    return declaration;
}

platform::Value GetAllFiles::parseXMLData() {
    // A bare "zvkdown" in place of the list reports the document store down.
    const platform::xml::Element* result = resultElement();
    if (result && !result->hasChildren() && isStoreDown(platform::Value(result->text()))) {
        return platform::Value(result->text());
    }
    return SoapRequest::parseXMLData();
}

void GetAllFiles::parse() {
    const platform::Value outcome = isError() ? parseErrorXMLData() : parseXMLData();
    if (isStoreDown(outcome)) {
        setErrorText(LocalizeManager::localizedStringForKey("ZVKServiceDown"));
        return;
    }
    SoapRequest::parse();
}

const SoapDeclaration<SaveAllFiles>& SaveAllFiles::declaration() {
    using Self = SaveAllFiles;
    static const SoapDeclaration<Self> declaration{
        {"SaveAllFiles", "IServiceOrder", "ServiceManager/ServiceOrderService.svc"},
        {
            accessToken(),
            fragment("Files", DataContract::CorvantaManager, &Self::files),
        },
        textResult(&Self::stringresponse, &textOrSuccess),
        true,
    };
    return declaration;
}

}  // namespace corvanta
