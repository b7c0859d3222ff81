#pragma once

#include <memory>
#include <string>

#include "app/core/soap/SoapRequest.h"
#include "platform/Value.h"

namespace corvanta {

class SegmentBO;

// What the signed-in technician is working on now, by the back office's account. Reading the
// reply brings the app in line with it before the completion runs: the running flags, the
// order caches, the time-log journal and the current segment record.
class GetStartedSegmentTask final : public SoapRequest<GetStartedSegmentTask> {
public:
    std::string company;           // the employee record's "Company"
    std::string appServiceCenter;  // its "ServiceCenter"
    std::string empobj;            // employee data-contract fragment
    // Results: a segment (task code "-1") is running; other work is running.
    bool isSegmentRunning = false;
    bool isTaskRunning = false;
    // The reply as a segment record; null until one was read.
    std::shared_ptr<SegmentBO> segmentRecord;

    static const SoapDeclaration<GetStartedSegmentTask>& declaration();

    // The segment record as a dictionary (stored in segmentRecord); null when the reply has
    // no result element.
    platform::Value parseXMLData() override;
    void parse() override;

    // The error to the technician: on the paired watch when the action came from there, else
    // the base screen's alert.
    static void showerroralertmessage(const std::string& text);

private:
    void restoreRunningWork();
};

}  // namespace corvanta
