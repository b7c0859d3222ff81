#pragma once

// Shared by the tests of the synchronisation phases: a signed-in technician of company "C1"
// against the fake back office, with the alerts the run raises recorded.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Value.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/FakeBackOffice.h"

namespace sync_test_support {

inline std::string L(std::string_view key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// Each alert as "title: message".
class RecordingPresenter : public corvanta::Common::Presenter {
public:
    void removeLoader() override {}
    void showAlert(const std::string& title, const std::string& message, const std::string&, const std::string&,
                   int) override {
        alerts.push_back(title + ": " + message);
    }
    std::vector<std::string> alerts;
};

class SyncPhaseTest : public order_cache_test_support::OrderCacheTest {
protected:
    SyncPhaseTest() {
        using corvanta::CoreDataHelper;
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        CoreDataHelper::saveCredentials(platform::Value("C1"), "company");
        auto app = corvanta::AppDelegate::shared();
        app->isloggedin = true;
        app->emp->dict()["AccessToken"] = platform::Value("tok-1");
        corvanta::Common::setPresenter(presenter);
    }

    platform::testing::FakeBackOffice backOffice;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

}  // namespace sync_test_support
