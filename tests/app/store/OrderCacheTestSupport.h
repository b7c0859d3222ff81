#pragma once

// Shared by the journal, task and order-cache tests: a signed-in technician with stored company
// settings, and short builders of order and journal records.

#include <string>

#include "app/core/store/CoreDataHelper.h"
#include "app/orders/FilterviewBO.h"
#include "app/shell/AppDelegate.h"
#include "platform/DebugLog.h"
#include "platform/Value.h"
#include "tests/app/store/AppStoreTestSupport.h"

namespace order_cache_test_support {

using platform::Value;

class OrderCacheTest : public app_store_test_support::AppStoreTest {
protected:
    OrderCacheTest() {
        platform::setDebugLogSink([](const std::string&) {});
        auto app = corvanta::AppDelegate::shared();
        app->emp->setDict({{"EmployeeNo", Value("E1")},
                           {"Company", Value("C1")},
                           {"ServiceCenter", Value("SC1")},
                           {"TimeZoneOffset", Value(0)}});
        // Signed in to company C1 at service centre SC1.
        corvanta::CoreDataHelper::saveCredentials(Value("C1"), "loggedInCompany");
        app->loggedInServiceCentre = "SC1";
        storeCompanySettings(false);
    }

    // The all-companies settings entry, as the settings download stores it.
    void storeCompanySettings(bool multiServiceCenter) {
        corvanta::CoreDataHelper::deleteCDEntityObjects({corvanta::CompanySettings::entityName},
                                                        platform::store::Predicate::all());
        auto row = corvanta::CoreDataHelper::makeObject<corvanta::CompanySettings>();
        row->set(corvanta::CompanySettings::company, "");
        Value settings = Value::dictionary({{"EnableMultiSC", Value(multiServiceCenter ? "true" : "false")}});
        row->set(corvanta::CompanySettings::settingObj,
                 Value::list({Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({settings})}})}));
        corvanta::CoreDataHelper::saveAllCDStuff();
    }

    static std::shared_ptr<corvanta::FilterviewBO> filter() { return corvanta::FilterviewBO::current(); }
};

// An assigned order record as the reply reader gives it; times on the employee's clock.
inline Value order(const std::string& so, const std::string& sos, const std::string& start = "2025-06-16T08:00:00",
                   const std::string& end = "2025-06-16T10:00:00", const std::string& action = "Unactioned") {
    return Value::dictionary({{"ServiceOrderNo", Value(so)},
                              {"ServiceOrderSegmentNo", Value(sos)},
                              {"EstimatedStartTime", Value(start)},
                              {"EstimatedEndTime", Value(end)},
                              {"Company", Value("C1")},
                              {"ServiceCenter", Value("SC1")},
                              {"ExecServiceCenter", Value("")},
                              {"JobDescription", Value("Job " + so)},
                              {"UnitNo", Value("U" + so)},
                              {"Action", Value(action)}});
}

}  // namespace order_cache_test_support
