#include "app/core/OthersCoreDataHelper.h"

#include "app/core/CoreDataHelper.h"

namespace corvanta {

void OthersCoreDataHelper::deleteOtherswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                        const std::string& company) {
    CoreDataHelper::deleteCDEntityObjects(
        {Others::entityName},
        platform::store::Predicate::andAll(
            {Others::serviceOrderNo == serviceOrder, Others::segmentNo == segmentNo, Others::company == company}));
}

}  // namespace corvanta
