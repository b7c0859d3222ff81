#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Requests of the report service ("ReportManager/ReportService.svc", IReportService).

// The filter values of an order segment's sign-off report.
class GetSignOffReportFilter final : public SoapRequest<GetSignOffReportFilter> {
public:
    std::string serviceOrder, segNo, company, empNo;
    platform::Value arrResponse;  // result: list of filter records

    static const SoapDeclaration<GetSignOffReportFilter>& declaration();
};

}  // namespace corvanta
