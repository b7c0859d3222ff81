#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

class SegmentBO;

// Task and segment requests of the order and task services. The start and end requests
// install the segment the reply returns as the app's running segment before the caller's
// completion runs.

// Starts a task (or the meal break). A refusal of the back office lands in errormsg (localised),
// never in errorText, so the transport's own fault reactions do not take it.
class StartTask final : public SoapRequest<StartTask> {
public:
    std::string employeeobj, taskobj, serverviceobj;  // data-contract fragments
    std::string company, startTime;
    std::optional<std::string> errormsg;

    static const SoapDeclaration<StartTask>& declaration();
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};

// Records a task's completion percentage. An empty result reads "Success".
class SavePercentageTasks final : public SoapRequest<SavePercentageTasks> {
public:
    std::string employeeobj, taskobj;  // data-contract fragments
    std::string stringresponse;        // result

    static const SoapDeclaration<SavePercentageTasks>& declaration();
    platform::Value parseXMLData() override;
};

// The technician's task that was active last.
class GetLastActivatedTask final : public SoapRequest<GetLastActivatedTask> {
public:
    std::string employeeobj;  // employee data-contract fragment
    std::string company, appServiceCenter;
    platform::Value dict_response;  // result: dictionary (empty when none)

    static const SoapDeclaration<GetLastActivatedTask>& declaration();
};

// What the requests that end a task or a segment send.
struct WorkEndFields {
    std::string empobj, objserviceorder;  // data-contract fragments
    std::string appServiceCenter, company, approvedfrom, computername1, sendapprovalfrom, createdBy, endTimeUTC;
    std::string labordetailsobj;  // key/value pair fragment; empty: none
};

// The operation element of an end request; `endTask` (the ended task's fragment) goes after
// the employee when given.
std::string workEndBody(const std::string& method, const std::string& accessToken, const WorkEndFields& fields,
                        const std::string* endTask);

// Ends the running segment, with the labor details as key/value pairs (nil when none). On
// success the returned segment is installed and the meal, task and segment flags cleared.
class EndSegment final : public SoapRequest<EndSegment>, public WorkEndFields {
public:
    static const SoapDeclaration<EndSegment>& declaration();
    std::string soapBody() override;
    platform::Value parseXMLData() override;
    void parse() override;

private:
    std::shared_ptr<SegmentBO> segment_;
};


}  // namespace corvanta
