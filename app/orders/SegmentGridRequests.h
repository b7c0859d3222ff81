#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// The technician's own column layout of the order grid ("ServiceManager/ServiceOrderService.svc",
// IServiceOrder): one record per column ("ColumnName", "ColumnOrder", "ColumnValue", "Company",
// "EmployeeNo", "Visibility"), in reply order.
class GetSegmentGridColumnOrderMobile final : public SoapRequest<GetSegmentGridColumnOrderMobile> {
public:
    std::string employeeNo, company;
    platform::Value Segmentgridcolumnarray;  // result: list of column records, empty when none

    static const SoapDeclaration<GetSegmentGridColumnOrderMobile>& declaration();
};

}  // namespace corvanta
