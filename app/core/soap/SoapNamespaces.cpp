#include "app/core/soap/SoapNamespaces.h"

#include "platform/Bundle.h"

namespace corvanta {

namespace {

std::string infoText(const char* key, const char* fallback) {
    const platform::Value value = platform::Bundle::main().objectForInfoDictionaryKey(key);
    const std::string* text = value.stringPtr();
    return text && !text->empty() ? *text : std::string(fallback);
}

}  // namespace

std::string SoapNamespaces::contractNamespace() {
    return infoText("BackOfficeContractNamespace", "http://tempuri.org/");
}

std::string SoapNamespaces::dataContractBase() {
    return infoText("BackOfficeDataContractNamespaceBase", "http://schemas.datacontract.org/");
}

std::string SoapNamespaces::dataContract(DataContract module) {
    switch (module) {
    case DataContract::OrganisationManager: return dataContractBase() + "2004/07/Corvanta.OrganisationManager.DataContracts";
    case DataContract::CorvantaManager: return dataContractBase() + "2004/07/Corvanta.CorvantaManager.DataContracts";
    case DataContract::ServiceManager: return dataContractBase() + "2004/07/Corvanta.ServiceManager.DataContracts";
    case DataContract::ServiceText: return dataContractBase() + "2004/07/Corvanta.ServiceText.DataContracts";
    case DataContract::CommonComponents: return dataContractBase() + "2004/07/Corvanta.CommonComponents.DataContracts";
    case DataContract::Arrays: return "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
    }
    return {};
}

}  // namespace corvanta
