#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/core/ServiceCallsDelegate.h"
#include "platform/Value.h"

namespace corvanta {

// The offline twin of the web-service gateway: answers from the device's store what the
// gateway asks the back office for. Callbacks go to the weak `delegate1`. As a delegate
// itself every callback does nothing. Main thread only.
class OfflineServiceCalls : public ServiceCallsDelegate, public std::enable_shared_from_this<OfflineServiceCalls> {
public:
    using Completion = std::function<void(const platform::Value&)>;

    static std::shared_ptr<OfflineServiceCalls> create();

    std::weak_ptr<ServiceCallsDelegate> delegate1;

    // The overlay without a cancel button, through a fresh base-screen object; removing it
    // takes it down whoever showed it.
    void addloader();
    void removeloader();

    // The stored location of the unit's first stored row; no call when the unit is not stored.
    void fetchEquipmentLocationForUnitNo(const std::string& unitNo, const std::string& company, Completion completion);
    // The stored culture list (null when none).
    void getERPCultureIDs(Completion completion);
    // Answers nothing, as its online counterpart.
    void getCountDetails(const std::string& so, const std::string& sos, Completion completion);
    // Attachments of the employee's company still uploading or waiting to upload.
    std::int64_t uploadingFilesCount();
    // The company's stored settings dictionary, or null; the empty company gives the list of
    // {"Key", "Value"} entries of all companies. The first form shows the overlay.
    void getCompanySettings(const std::string& company, Completion completion);
    void getCompaniesSettings(const std::string& company, Completion completion);
    // The stored grid columns as dictionaries, or null when none is stored.
    void getGridSettings(const std::string& employeeNo, Completion completion);
    // A new segment record: "ServiceOrder" and, when asked, "Task" as one-level lists.
    platform::Value createServiceOrderAndTaskWithBoth(bool withTask, const platform::Value& serviceOrder,
                                                      const platform::Value& task);

protected:
    OfflineServiceCalls() = default;

private:
    void readCompanySettings(const std::string& company, const Completion& completion);
};

}  // namespace corvanta
