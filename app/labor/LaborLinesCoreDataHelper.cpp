#include "app/labor/LaborLinesCoreDataHelper.h"

#include <exception>
#include <set>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/StoreSupport.h"
#include "platform/store/Context.h"

namespace corvanta {

using platform::Value;

std::optional<LaborLinesCoreDataHelper::Rows> LaborLinesCoreDataHelper::retrieveLaborLinesForCompany(
    const std::string& company) {
    StoreSupport::Loader loader;
    try {
        auto context = CoreDataStack::shared()->managedObjectContext();
        if (!context) return std::nullopt;
        auto rows = context->fetch<LaborLines>(LaborLines::fetchRequest().where(LaborLines::company == company));
        if (!rows) return std::nullopt;
        return std::move(*rows);
    } catch (const std::exception&) {
        StoreSupport::traceException("LaborLinesCoreDataHelper", "retrieveLaborLinesForCompany:", "HIGH", "");
        return std::nullopt;
    }
}

void LaborLinesCoreDataHelper::saveLaborLinesEntity(const Value::List& lines, const std::string& company) {
    std::set<std::string> stored;
    if (auto rows = retrieveLaborLinesForCompany(company)) {
        for (const auto& row : *rows) {
            if (auto sequence = row->get(LaborLines::sequenceNo)) stored.insert(*sequence);
        }
    }
    StoreSupport::Loader loader;
    for (const Value& line : lines) {
        // Lines of one download are not compared with each other.
        if (auto sequence = StoreSupport::text(line["SequenceNo"]); sequence && stored.count(*sequence)) continue;
        auto row = CoreDataHelper::makeObject<LaborLines>();
        if (!row) return;
        row->set(LaborLines::company, company);
        row->set(LaborLines::displayDuration, StoreSupport::text(line["DisplayDuration"]));
        row->set(LaborLines::employeeNo, StoreSupport::text(line["EmployeeNo"]));
        row->set(LaborLines::serviceOrder, StoreSupport::text(line["ServiceOrder"]));
        row->set(LaborLines::sosegment, StoreSupport::text(line["SOSegment"]));
        row->set(LaborLines::taskCode, StoreSupport::text(line["TaskCode"]));
        row->set(LaborLines::taskDescription, StoreSupport::text(line["TaskDescription"]));
        row->set(LaborLines::workDate, StoreSupport::text(line["WorkDate"]));
        row->set(LaborLines::sequenceNo, StoreSupport::text(line["SequenceNo"]));
        row->set(LaborLines::otherInfo, line);
        CoreDataHelper::saveAllCDStuff();
    }
}

}  // namespace corvanta
