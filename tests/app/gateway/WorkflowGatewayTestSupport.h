#pragma once

// Shared by the gateway's work-flow tests: a screen that notes every callback it hears (and may
// go on with the chain), alerts as shown, and a fixture with the fake back office, a real store
// and a signed-in technician.

#include <functional>
#include <string>
#include <vector>

#include "app/core/base/Common.h"
#include "app/core/gateway/ServiceCalls.h"
#include "app/core/offline/GetStartedSegmentTask.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/store/Entities.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/Testing.h"
#include "platform/store/Context.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"

namespace workflow_gateway_test_support {

using platform::Value;

// Notes each callback as its name, with ":" and the argument where it has one.
class Screen : public corvanta::ServiceCallsDelegate, public corvanta::AlertDelegate {
public:
    using Started = std::shared_ptr<corvanta::GetStartedSegmentTask>;
    std::vector<std::string> calls;
    // Run after a callback is noted, to go on with a chain.
    std::function<void(const std::string&)> next;
    Value lastValue;

    void note(const std::string& call) {
        calls.push_back(call);
        if (next) next(call);
    }
    static std::string yesNo(bool b) { return b ? "YES" : "NO"; }

    void segmentclockoutcall(const Started&) override { note("segmentclockoutcall"); }
    void segmentstarttaskcall(const Started&) override { note("segmentstarttaskcall"); }
    void segmentstartmealcall(const Started&) override { note("segmentstartmealcall"); }
    void segmentstartcall(const Started&) override { note("segmentstartcall"); }
    void segmentstarttravelcall(const Started&) override { note("segmentstarttravelcall"); }
    void segmentchecksuccess() override { note("segmentchecksuccess"); }
    void lastactivatedsuccess(const Value& last) override { lastValue = last, note("lastactivatedsuccess"); }
    void checkclockincompany(const std::string& m) override { note("checkclockincompany:" + m); }
    void endTaskClockOutSuccess() override { note("endTaskClockOutSuccess"); }
    void endTasksuccessForStartMeal() override { note("endTasksuccessForStartMeal"); }
    void endTasksuccess() override { note("endTasksuccess"); }
    void endsegmentsuccess() override { note("endsegmentsuccess"); }
    void endTravelSuccess() override { note("endTravelSuccess"); }
    void endMealBreakSuccess(const std::string& m) override { note("endMealBreakSuccess:" + m); }
    void startTravelSuccess(bool started) override { note("startTravelSuccess:" + yesNo(started)); }
    void starttasksuccess() override { note("starttasksuccess"); }
    void startmealsuccess() override { note("startmealsuccess"); }
    void startTaskRequest() override { note("startTaskRequest"); }
    void startsegmentrequest() override { note("startsegmentrequest"); }
    void starttravelrequest() override { note("starttravelrequest"); }
    void saveemployeesucesswithstring(const std::string& action, const std::string& message) override {
        note("saveemployeesucesswithstring:" + action + "," + message);
    }
    void marksegmenterrorwithstring(const std::string& kind, const Value& messages) override {
        lastValue = messages, note("marksegmenterrorwithstring:" + kind);
    }
    void marksegmentsuccesswithso(const std::string& so, const std::string& sos, const std::string& action) override {
        note("marksegmentsuccesswithso:" + so + "," + sos + "," + action);
    }
    void marksegmentendwithmessage(const std::string& message) override { note("marksegmentendwithmessage:" + message); }
    void firstbuttontapped(int tag) override {
        note("firstbuttontapped:" + std::to_string(tag));
        AlertDelegate::firstbuttontapped(tag);
    }
    void jumptoAssigned() override { note("jumptoAssigned"); }
};

struct Alert {
    std::string title, message;
    int tag;
    std::function<void(int button)> tap;
};

class Presenter : public corvanta::Common::Presenter {
public:
    std::vector<Alert> alerts;
    void removeLoader() override {}
    void showAlert(const std::string& t, const std::string& m, const std::string&, const std::string&, int tag) override {
        alerts.push_back({t, m, tag, nullptr});
    }
    void showAlertReportingButtons(const std::string& t, const std::string& m, const std::string&, const std::string&,
                                   int tag, std::function<void(int)> tapped) override {
        alerts.push_back({t, m, tag, std::move(tapped)});
    }
};

class WorkflowGatewayTest : public order_cache_test_support::OrderCacheTest {
protected:
    WorkflowGatewayTest() {
        platform::Clock::set(platform::testing::kFixedTestDate);  // 2025-06-15 10:00:00 UTC
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        corvanta::CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
        corvanta::CoreDataHelper::saveCredentials(Value("SC1"), "serviceCenterKey");
        auto app = corvanta::AppDelegate::shared();
        app->isloggedin = true;
        app->emp->setDict({{"EmployeeNo", Value("E1")},
                           {"EmployeeName", Value("Ann")},
                           {"EmployeeForeman", Value("F1")},
                           {"CultureID", Value("en-GB")},
                           {"ERPDataLang", Value("EN")},
                           {"AccessToken", Value("tok")},
                           {"Company", Value("C1")},
                           {"ServiceCenter", Value("SC1")},
                           {"ClockInCompany", Value("C1")},
                           {"ClockInServiceCenter", Value("SC1")},
                           {"IsClockedIn", Value("true")},
                           {"TimeZoneOffset", Value(0)},
                           {"TraceModule", Value("RR")}});
        app->settings->setDict({{"SendLaborData", Value("false")}});
        corvanta::Common::setPresenter(presenter);
        corvanta::TracerManager::setSink([this](const corvanta::TraceEntry& e) {
            traces.push_back(e.cause + "|" + e.severity + "|" + e.content);
        });
    }

    static corvanta::CoreDataHelper::TimelogRows journal() {
        auto context = corvanta::CoreDataStack::shared()->managedObjectContext();
        return context->fetch<corvanta::Timelog>(corvanta::Timelog::fetchRequest()).value();
    }
    // "order/segment/task/status/updatestatus" of each journal row, sorted.
    static std::vector<std::string> journalRows() {
        std::vector<std::string> out;
        for (const auto& row : journal()) {
            using T = corvanta::Timelog;
            out.push_back(row->get(T::serviceOrderNo).value_or("") + "/" + row->get(T::segmentNo).value_or("") + "/" +
                          row->get(T::task).value_or("") + "/" + row->get(T::taskstatus).value_or("") + "/" +
                          row->get(T::updatestatus).value_or(""));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool traced(const std::string& causeAndSeverity) const {
        for (const auto& t : traces) {
            if (t == causeAndSeverity || t.rfind(causeAndSeverity + "|", 0) == 0) return true;
        }
        return false;
    }
    std::string lastBody(const std::string& action) { return backOffice.requestBodies(action).back(); }

    std::shared_ptr<Screen> screen = std::make_shared<Screen>();
    std::shared_ptr<Presenter> presenter = std::make_shared<Presenter>();
    std::vector<std::string> traces;
    platform::testing::FakeBackOffice backOffice;
};

}  // namespace workflow_gateway_test_support
