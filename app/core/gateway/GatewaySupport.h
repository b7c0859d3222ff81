#pragma once

// Pieces the gateway's operations share: the signed-in employee's
// values, data contracts, stored credentials, and the look-up answer (the result to the
// completion, nil or nothing after a failure). Included by the gateway's sources only.

#include <string>
#include <string_view>
#include <utility>

#include "app/core/base/Common.h"
#include "app/core/gateway/GatewayCall.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreSupport.h"
#include "app/shell/AppDelegate.h"

namespace corvanta::gateway {

inline std::string emp(std::string_view key) { return AppDelegate::shared()->emp->text(key); }
inline std::string contract(const platform::Value& value) { return Obj_xml::createXMLObject(value).value_or(""); }
inline std::string employeeContract() { return contract(platform::Value(AppDelegate::shared()->emp->dict())); }
// A stored value as text; "" when absent.
inline std::string text(const platform::Value& value) { return StoreSupport::textOrEmpty(value); }
// A stored UTC date text as a date; nil when it does not read as one.
inline platform::Value date(const platform::Value& value) {
    auto d = Common::getUTCdatefromstring(value);
    return d ? platform::Value(*d) : platform::Value();
}
// A stored sign-in value; "" when none is stored.
inline std::string credential(std::string_view key) { return CoreDataHelper::getCredentials(key).stringValue(); }

// The description of one operation; the caller sets its departures on the result.
inline CallDescription call(std::string selector, std::string traceName, std::string content, int line) {
    CallDescription d;
    d.selector = std::move(selector);
    d.traceName = std::move(traceName);
    d.content = std::move(content);
    d.line = line;
    return d;
}

// The same with user events named after the trace.
inline CallDescription callWithEvents(std::string selector, std::string traceName, std::string content, int line) {
    CallDescription d = call(std::move(selector), traceName, std::move(content), line);
    d.eventName = std::move(traceName);
    return d;
}

inline CallDescription silent(CallDescription d) {
    d.traceBegin = d.traceSuccess = d.traceEnd = false;
    return d;
}

enum class AfterFailure { Nil, NotCalled };

// Hands the request's result to the completion (when there is one); after a failure nil, or
// nothing.
template <class Request>
Steps<Request> answer(platform::Value Request::*result, ServiceCalls::Completion completion,
                      AfterFailure afterFailure = AfterFailure::Nil) {
    Steps<Request> steps;
    steps.success = [result, completion](Request& r) {
        if (completion) completion(r.*result);
    };
    if (afterFailure == AfterFailure::Nil) {
        steps.failure = [completion](Request&, const std::string&) {
            if (completion) completion(platform::Value());
        };
    }
    return steps;
}

// Sends a callback to the gateway's delegate when it is still there.
template <class Request, class Callback>
Steps<Request> tellOnSuccess(const std::shared_ptr<ServiceCalls>& self, Callback callback) {
    Steps<Request> steps;
    steps.success = [self, callback](Request& r) {
        self->tell([&](ServiceCallsDelegate& d) { callback(d, r); });
    };
    return steps;
}

}  // namespace corvanta::gateway
