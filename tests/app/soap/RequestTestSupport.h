#pragma once

// Shared by the request tests: the fixture string tables, a signed-in employee against the fake
// back office, a send that waits for the completion, and requests paired with their result.

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/core/session/Employee.h"
#include "app/core/soap/BaseDO.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Value.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace request_test_support {

inline constexpr const char* kSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kArrays = "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr const char* kDataContracts = "http://schemas.datacontract.org/2004/07/Corvanta.";

// A server fault that carries no message at all.
inline const std::string kFaultWithoutMessage =
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
    "<faultcode>s:Server</faultcode></s:Fault></s:Body></s:Envelope>";

// The app's string tables from a fixture, so that localised and unchanged texts differ.
class ScopedTexts {
public:
    ScopedTexts() {
        if (const char* old = std::getenv("CORVANTA_RESOURCES")) previous_ = old;
        setenv("CORVANTA_RESOURCES", (std::string(CORVANTA_FIXTURES_DIR) + "/app/request-texts").c_str(), 1);
    }
    ~ScopedTexts() {
        if (previous_) {
            setenv("CORVANTA_RESOURCES", previous_->c_str(), 1);
        } else {
            unsetenv("CORVANTA_RESOURCES");
        }
    }
    ScopedTexts(const ScopedTexts&) = delete;
    ScopedTexts& operator=(const ScopedTexts&) = delete;

private:
    std::optional<std::string> previous_;
};

// A fresh home with the fixture texts, the settings record made, the fake back office as the
// stored address and `employee` signed in.
class BackOfficeRequestTest : public platform::testing::TestCase {
protected:
    // Employee "E7" of company "100", holding token "tok-123".
    static platform::Value::Dictionary standardEmployee() {
        using platform::Value;
        return {{"AccessToken", Value("tok-123")}, {"Company", Value("100")}, {"EmployeeNo", Value("E7")}};
    }

    explicit BackOfficeRequestTest(platform::Value::Dictionary employee = standardEmployee()) {
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        storeBaseURL(backOffice.baseUrl());
        auto app = corvanta::AppDelegate::shared();
        app->isloggedin = true;
        app->emp = corvanta::Employee::create(std::move(employee));
    }

    // Sends and waits for the completion.
    ::testing::AssertionResult send(const std::shared_ptr<corvanta::BaseDO>& request) {
        int callbacks = 0;
        request->queryTheServer([&callbacks](const std::shared_ptr<corvanta::BaseDO>&) { ++callbacks; });
        return platform::testing::pumpUntil([&] { return callbacks > 0; }, 5, "completion");
    }

    static void storeBaseURL(const std::string& url) { corvanta::CoreDataHelper::saveThisBaseURLString(url); }

    ScopedTexts texts;
    platform::testing::FakeBackOffice backOffice;
};

// A request made ready to send, and how to read its result back as one value.
struct Prepared {
    std::shared_ptr<corvanta::BaseDO> request;
    std::function<platform::Value()> result;
};

template <class R>
Prepared prepared(std::shared_ptr<R> request, platform::Value R::*member) {
    return {request, [request, member] { return (*request).*member; }};
}
template <class R>
Prepared prepared(std::shared_ptr<R> request, std::string R::*member) {
    return {request, [request, member] { return platform::Value((*request).*member); }};
}

}  // namespace request_test_support
