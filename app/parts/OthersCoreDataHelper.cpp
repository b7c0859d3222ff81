#include "app/parts/OthersCoreDataHelper.h"

#include "app/core/store/CoreDataHelper.h"

namespace corvanta {

void OthersCoreDataHelper::deleteOtherswithServiceorder(const std::string& serviceOrder, const std::string& segmentNo,
                                                        const std::string& company) {
    CoreDataHelper::deleteCDEntityObjects(
        {Others::entityName},
        platform::store::Predicate::andAll(
            {Others::serviceOrderNo == serviceOrder, Others::segmentNo == segmentNo, Others::company == company}));
}

}  // namespace corvanta
