#pragma once

#include <optional>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Records the technician's answer to an assignment, the order's "Action" ("Accepted" or
// "Rejected"), on the service-order service. Any reply that is no fault counts as done. The
// back office's refusal lands in errormsg as sent, never in errorText, so the transport's own
// fault reactions do not take it.
class Save_EmployeeAction final : public SoapRequest<Save_EmployeeAction> {
public:
    std::string empobj, serviceOrder;  // data-contract fragments
    std::optional<std::string> errormsg;

    static const SoapDeclaration<Save_EmployeeAction>& declaration();
    bool hasResult() const override { return false; }
    platform::Value parseXMLData() override { return platform::Value(platform::Value::List{}); }
    void parse() override;
};

}  // namespace corvanta
