#pragma once

#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

class Timelog;

// Sends the journal rows recorded offline in one call of the synchronisation service. The
// reply holds one result code per row, matched to the rows by position (the rows carry no key
// of their own); an empty code reads as "2".
class OfflineSyncTimelog final : public SoapRequest<OfflineSyncTimelog> {
public:
    static constexpr std::int32_t kTimeOut = 1600;

    std::string empobj;        // employee data-contract fragment
    std::string timelogarray;  // the row elements (timeLogElement), one after the other
    std::string approvedfrom = "ios";
    std::string createdBy;        // the employee's "EmployeeName"
    platform::Value resultarray;  // result: list of texts; null until a reply was read

    static const SoapDeclaration<OfflineSyncTimelog>& declaration();

    // One d4p1:Offline_SyncTimeLog element of a journal row. `travelInMiles`: the travel
    // information of the row's segment record goes along, its planned times brought from the
    // employee's clock to UTC.
    static std::string timeLogElement(const Timelog& row, bool travelInMiles);
    // A date as the back office reads it: "yyyy-MM-dd'T'HH:mm:ss" in UTC.
    static std::string dateText(platform::Date date);
    // The result element's children as codes; null (an unreadable reply) without the element.
    static platform::Value readResult(const platform::xml::Element* result);
};

}  // namespace corvanta
