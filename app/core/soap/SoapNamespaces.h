#pragma once

#include <string>

namespace corvanta {

// The back office's data-contract modules.
enum class DataContract { OrganisationManager, CorvantaManager, ServiceManager, ServiceText, CommonComponents, Arrays };

// Namespaces of the back office's service definitions. They are configuration: the app's
// Info.json may set "BackOfficeContractNamespace" and "BackOfficeDataContractNamespaceBase".
class SoapNamespaces {
public:
    static constexpr const char* kEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
    static constexpr const char* kSchema = "http://www.w3.org/2001/XMLSchema";
    static constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";

    // Prefixes every SOAPAction and is the default namespace of every operation element.
    static std::string contractNamespace();
    // Base of the data-contract namespaces ("http://schemas.datacontract.org/").
    static std::string dataContractBase();
    // "<base>2004/07/Corvanta.<Module>.DataContracts", or the arrays namespace.
    static std::string dataContract(DataContract module);
};

}  // namespace corvanta
