#pragma once

// The one call pattern of the gateway: a description of the call (trace and event names,
// request summary, alert kind and departures) plus the operation's own steps. A gateway method
// fills its request and hands both to gateway::run; method-word answers are tables of routes.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "app/core/gateway/ServiceCalls.h"

namespace corvanta::gateway {

// How a failure is shown.
enum class AlertKind {
    Standard,        // showerroralertmessage
    New,             // showerroralertmessagenew (tag 900)
    Popup,           // showerroralertmessagePopup
    JumpToAssigned,  // JumptoAssignedOrderMessage (phone only)
    None,
};

struct CallDescription {
    std::string selector{};   // the public method, for the traces' forMethod
    std::string traceName{};  // "GetServiceOrder": "BEGIN : GetServiceOrder API", ...
    std::string eventName{};  // "API Success: <name>" / "API Failed: ..."; empty: no user events
    // The failure event up to its error text where it departs from "API Failed: <name> with
    // error API Error:"; set alone, the success event is left to the operation.
    std::string failureEventText{};
    // Appended with the method word to the three trace texts (" | Method : "); empty: none.
    std::string methodSuffix{};
    std::string methodWord{};
    // Full trace texts where the call departs from the "BEGIN : name API" form.
    std::string beginText{}, successText{}, endText{};
    std::string content{};         // the BEGIN trace's request summary
    bool contentOnSuccess = false;
    bool contentOnEnd = false;
    bool errorOnEnd = true;      // the END trace carries the error text
    std::string beginSeverity = "LOW", successSeverity = "LOW", endSeverity = "HIGH";
    std::string beginKind = "INFO", successKind = "INFO", endKind = "ERROR";
    bool traceBegin = true, traceSuccess = true, traceEnd = true;
    // The reply is handled as a success whatever errorText holds; the SUCCESS trace carries it.
    bool ignoresError = false;
    bool loader = true;
    bool background = false;
    bool keepRequest = false;  // held as requestobj for the loader's cancel
    // Whether an empty error text fails the call (callback style) or not (completion style).
    bool emptyErrorFails = true;
    AlertKind alert = AlertKind::Standard;
    int line = 0;

    std::string cause(const char* phase) const {
        std::string text = std::string(phase) + " : " + traceName + " API";
        if (!methodSuffix.empty()) text += methodSuffix + methodWord;
        return text;
    }
};

// The operation's own steps.
template <class Request>
struct Steps {
    std::function<void(Request&)> success{};
    // After the trace, event and alert of a failure.
    std::function<void(Request&, const std::string& error)> failure{};
    // A refusal the request keeps apart from errorText (checked first), shown with its own alert.
    std::function<std::optional<std::string>(const Request&)> refusal = nullptr;
    AlertKind refusalAlert = AlertKind::JumpToAssigned;
};

// Traces BEGIN, shows the loader, sends, and on the answer runs the failure or success branch.
// The reply keeps the gateway and the request until it has run; a cancelled request or a fault
// the transport handles itself never comes back, so nothing more happens for it.
template <class Request>
void run(const std::shared_ptr<ServiceCalls>& self, const std::shared_ptr<Request>& request, CallDescription d,
         Steps<Request> steps) {
    if (d.loader) self->addloader();
    if (d.traceBegin) self->traceCall(d.selector, d.beginSeverity, d.line, "", d.content, d.beginKind,
                                      d.beginText.empty() ? d.cause("BEGIN") : d.beginText);
    auto reply = [self, d, steps = std::move(steps)](const std::shared_ptr<Request>& answered) {
        if (d.loader) self->removeloader();
        std::optional<std::string> failed;
        AlertKind alert = d.alert;
        if (steps.refusal) {
            if (auto refused = steps.refusal(*answered)) {
                failed = std::move(refused);
                alert = steps.refusalAlert;
            }
        }
        const auto& error = answered->errorText();
        if (!failed && !d.ignoresError) {
            if (error && (d.emptyErrorFails || !error->empty())) failed = *error;
        }
        if (failed) {
            if (d.traceEnd) {
                self->traceCall(d.selector, d.endSeverity, d.line, d.errorOnEnd ? *failed : "",
                                d.contentOnEnd ? d.content : "", d.endKind,
                                d.endText.empty() ? d.cause("END") : d.endText);
            }
            if (!d.eventName.empty() || !d.failureEventText.empty()) {
                self->recordEvent((d.failureEventText.empty()
                                       ? "API Failed: " + d.eventName + " with error API Error:"
                                       : d.failureEventText) +
                                  *failed);
            }
            self->showFailure(alert, *failed);
            if (steps.failure) steps.failure(*answered, *failed);
            return;
        }
        if (d.traceSuccess) {
            self->traceCall(d.selector, d.successSeverity, d.line, d.ignoresError ? error.value_or("") : "",
                            d.contentOnSuccess ? d.content : "",
                            d.successKind, d.successText.empty() ? d.cause("SUCCESS") : d.successText);
        }
        if (!d.eventName.empty()) self->recordEvent("API Success: " + d.eventName);
        if (steps.success) steps.success(*answered);
    };
    if (d.background) {
        request->queryTheServerInBackground(std::move(reply));
    } else {
        request->queryTheServer(std::move(reply));
    }
    if (d.keepRequest) self->requestobj = request;
}

// One row of a method-word table: the word (null: any other word) and the callback it sends.
struct WordRoute {
    const char* word;
    void (*send)(ServiceCallsDelegate& delegate, const std::string& method);
};

// Sends the callback of the first row naming the word (or of a catch-all row) to delegate1;
// nothing when no row matches or the delegate is gone.
inline void answerByWord(ServiceCalls& self, const std::string& method, std::span<const WordRoute> routes) {
    for (const auto& route : routes) {
        if (!route.word || method == route.word) {
            if (auto d = self.delegate1.lock()) route.send(*d, method);
            return;
        }
    }
}

}  // namespace corvanta::gateway
