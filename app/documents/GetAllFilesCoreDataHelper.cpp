#include "app/documents/GetAllFilesCoreDataHelper.h"

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "platform/store/Context.h"

namespace corvanta {

namespace {

using platform::Value;

GetAllFilesCoreDataHelper::Rows fetchReports(platform::store::Predicate predicate) {
    auto context = CoreDataStack::shared()->managedObjectContext();
    if (!context) return {};
    auto rows = context->fetch<SignOffReports>(SignOffReports::fetchRequest().where(std::move(predicate)));
    return rows ? std::move(*rows) : GetAllFilesCoreDataHelper::Rows{};
}

}  // namespace

GetAllFilesCoreDataHelper::Rows GetAllFilesCoreDataHelper::retrieveGetAllFilesWithCompany(
    const std::string& company, const std::string& fileType, bool isOfflineGenrated) {
    if (fileType != "signoff") return {};
    return fetchReports(SignOffReports::company == Value(company) &&
                        SignOffReports::isOfflineReport == Value(isOfflineGenrated));
}

void GetAllFilesCoreDataHelper::saveGetAllFiles(const Value::List& files, const std::string& serviceOrder,
                                                const std::string& segmentNo, const std::string& unitNo,
                                                const std::string& company, const std::string& status,
                                                const std::string& fileType) {
    if (fileType != "signoff") return;
    for (const Value& file : files) {
        const std::string name = file["FileName"].stringValue();
        if (name.empty()) continue;
        auto rows = fetchReports(SignOffReports::serviceOrderNo == Value(serviceOrder) &&
                                 SignOffReports::segmentNo == Value(segmentNo) &&
                                 SignOffReports::company == Value(company) && SignOffReports::filename == Value(name));
        std::shared_ptr<SignOffReports> row = rows.empty() ? nullptr : rows.front();
        if (!row) {
            row = CoreDataHelper::makeObject<SignOffReports>();
            if (!row) return;
            row->set(SignOffReports::serviceOrderNo, serviceOrder);
            row->set(SignOffReports::segmentNo, segmentNo);
            row->set(SignOffReports::company, company);
            row->set(SignOffReports::unitNo, unitNo);
            row->set(SignOffReports::filename, name);
        }
        row->set(SignOffReports::updateStatus, status);
        row->set(SignOffReports::otherInfo, file);
        row->set(SignOffReports::isOfflineReport, file["isOfflineReport"].boolValue());
    }
    CoreDataHelper::saveAllCDStuff();
}

}  // namespace corvanta
