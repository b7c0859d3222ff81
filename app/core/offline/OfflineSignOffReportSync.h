#pragma once

#include <optional>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

// Sends every sign-off report generated offline in one call of the synchronisation service;
// the reply holds one result per report, in the order sent.
class OfflineSignOffReportSync final : public SoapRequest<OfflineSignOffReportSync> {
public:
    std::string empobj;        // employee data-contract fragment
    std::string fileUserData;  // the report elements (filesUserDataElement), one after the other
    platform::Value resultarray;  // result: list of texts, an empty result read as "2"

    static const SoapDeclaration<OfflineSignOffReportSync>& declaration();

    // One d4p2:FilesUserData element from a report's stored record, its PDF in Base64 and
    // the name to send.
    static std::string filesUserDataElement(const platform::Value& otherInfo, const std::string& fileData,
                                            const std::string& sentName);
    // The stored "order_segment_name_number_date_timeSSS.pdf" with every segment of the run
    // ("2_10") and the time to the second; nothing when the stored name has another shape.
    static std::optional<std::string> sentFileName(const std::string& storedName, const std::string& segmentList);
};

}  // namespace corvanta
