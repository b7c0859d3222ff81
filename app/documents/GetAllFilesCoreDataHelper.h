#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/core/store/Entities.h"
#include "platform/Value.h"

namespace corvanta {

// The sign-off report records of order segments (SignOffReports): the reports generated
// offline and their state after upload. Main thread, main context.
class GetAllFilesCoreDataHelper {
public:
    using Rows = std::vector<std::shared_ptr<SignOffReports>>;

    GetAllFilesCoreDataHelper() = delete;

    // The rows of the company whose isOfflineReport equals the flag, in store order. Only the
    // file type "signoff" is kept here.
    static Rows retrieveGetAllFilesWithCompany(const std::string& company, const std::string& fileType,
                                               bool isOfflineGenrated);
    // For each dictionary with a "FileName": updates the row of that order, segment, company
    // and file name (status, otherInfo, isOfflineReport from the dictionary's
    // "isOfflineReport"), or makes one; then saves.
    static void saveGetAllFiles(const platform::Value::List& files, const std::string& serviceOrder,
                                const std::string& segmentNo, const std::string& unitNo, const std::string& company,
                                const std::string& status, const std::string& fileType);
};

}  // namespace corvanta
