#pragma once

#include <string>

namespace corvanta {

// Stored other-charge lines of order segments.
class OthersCoreDataHelper {
public:
    OthersCoreDataHelper() = delete;

    static void deleteOtherswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                             const std::string& company);
};

}  // namespace corvanta
