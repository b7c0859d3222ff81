#pragma once

// A signed-in technician against the fake back office on loopback, with a real store: what the
// gateway shows (loader, alerts), traces, records as user events and writes to the console.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/Testing.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"

namespace gateway_test_support {

using platform::Value;

// A body element as the request writer puts it.
inline std::string element(const std::string& name, const std::string& value) {
    return "<" + name + "><![CDATA[" + value + "]]></" + name + ">";
}

struct ShownAlert {
    std::string title, message;
    int tag;
};

class AlertRecorder : public corvanta::Common::Presenter {
public:
    std::vector<ShownAlert> alerts;
    int loaderRemovals = 0;  // every reply that showed the loader takes it down
    void removeLoader() override { ++loaderRemovals; }
    void showAlert(const std::string& t, const std::string& m, const std::string&, const std::string&, int tag) override {
        alerts.push_back({t, m, tag});
    }
};

class GatewayTest : public order_cache_test_support::OrderCacheTest {
protected:
    GatewayTest() {
        for (const auto& [name, path] : std::vector<std::pair<const char*, const char*>>{
                 {"IEmployee", "OrganisationManager/EmployeeService.svc"},
                 {"ICustomerService", "OrganisationManager/CustomerService.svc"},
                 {"ILaborTimeRecords", "ServiceManager/LaborTimeRecordsService.svc"},
                 {"IPartService", "ServiceManager/PartService.svc"},
                 {"IOthersService", "ServiceManager/OthersService.svc"},
                 {"IEquipmentService", "ServiceManager/EquipmentService.svc"},
                 {"IDocumentService", "ServiceManager/DocumentService.svc/soap"},
                 {"ITask", "ServiceManager/TaskService.svc"}}) {
            backOffice.addService(name, path);
        }
        platform::Clock::set(platform::testing::kFixedTestDate);
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        corvanta::CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        auto app = corvanta::AppDelegate::shared();
        app->isloggedin = true;
        app->emp->setDict({{"EmployeeNo", Value("E1")},
                           {"EmployeeName", Value("Ann")},
                           {"AccessToken", Value("tok")},
                           {"Company", Value("C1")},
                           {"ServiceCenter", Value("SC1")},
                           {"ClockInCompany", Value("C1")},
                           {"ERPDataLang", Value("en-GB")},
                           {"CultureID", Value("7")},
                           {"TimeZoneOffset", Value(0)},
                           {"TraceModule", Value("RR")}});
        corvanta::Common::setPresenter(presenter);
        corvanta::TracerManager::setSink([this](const corvanta::TraceEntry& e) {
            traces.push_back(e.cause + "|" + e.severity);
            traceContents.push_back(e.content);
        });
    }

    bool traced(const std::string& text) const { return contains(traces, text); }
    static bool contains(const std::vector<std::string>& lines, const std::string& text) {
        for (const auto& line : lines) {
            if (line == text) return true;
        }
        return false;
    }

    // The user events written so far, in order.
    std::vector<std::string> userEvents() const {
        auto log = brindle::BrindleLogManager::shared();
        std::ifstream in(log->dayFilePath(log->userJourney()));
        std::vector<std::string> events;
        for (std::string line; std::getline(in, line);) {
            const auto tab = line.rfind('\t');
            if (tab != std::string::npos) events.push_back(line.substr(tab + 1));
        }
        return events;
    }

    // Sends one call and waits until `done` holds, then lets the rest of the answer run.
    ::testing::AssertionResult answered(const std::function<bool()>& done, double seconds = 5) {
        auto result = platform::testing::pumpUntil(done, seconds, "answered");
        platform::testing::pump();
        return result;
    }

    std::string lastBody(const std::string& action) const {
        auto bodies = backOffice.requestBodies(action);
        return bodies.empty() ? std::string() : bodies.back();
    }

    std::shared_ptr<AlertRecorder> presenter = std::make_shared<AlertRecorder>();
    std::vector<std::string> traces, traceContents;
    platform::testing::DebugLogCapture console;
    platform::testing::FakeBackOffice backOffice;
};

}  // namespace gateway_test_support
