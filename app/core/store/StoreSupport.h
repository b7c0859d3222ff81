#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

class Common;

// The base screen's checks that the journal, the task cache and the order caches share:
// one-level lists, the busy overlay and the
// exception trace of a guarded store operation.
class StoreSupport {
public:
    StoreSupport() = delete;

    // NO unless the settings record's "SendLaborData" is true; then YES for code -1 or > 0.
    static bool isAllowedToShowLaborDetails(const std::string& taskCode);
    // The company setting "HideCompletedOrders" equals "true".
    static bool isHideCompletedOrders();

    // A dictionary as a one-level list: one single-entry dictionary per key in key order,
    // null values as "", address and travel-info dictionaries as one-level lists themselves.
    static platform::Value createonelevelarraywithdict(const platform::Value& dict);
    // The first value under `key` in a one-level list (or the key of a plain dictionary).
    static platform::Value valueInOneLevelList(const platform::Value& list, std::string_view key);

    // A text field of a record: strings as they are, numbers as text, anything else absent.
    static std::optional<std::string> text(const platform::Value& v);
    // The same, absent as "".
    static std::string textOrEmpty(const platform::Value& v);
    // "%@" of a date as the phone logs it ("2025-06-15 10:00:00 +0000"), "(null)" for none.
    static std::string describeDate(const std::optional<platform::Date>& date);
    static std::string describeText(const std::optional<std::string>& text);

    // The signed-in employee record's value as text ("" when absent).
    static std::string employeeText(std::string_view key);

    // Common::addLog: the day's activity log (Documents/Logs) and the console.
    static void addLog(const std::string& text);

    // Traces an exception caught by a guarded store operation (module "EX", kind "ERROR").
    static void traceException(const std::string& inClass, const std::string& method, const std::string& severity,
                               const std::string& content, const std::string& cause = {});

    // The busy overlay with its cancel button hidden, taken down when the guard ends.
    class Loader {
    public:
        Loader();
        ~Loader();
        Loader(const Loader&) = delete;
        Loader& operator=(const Loader&) = delete;

    private:
        std::shared_ptr<Common> common_;
    };
};

}  // namespace corvanta
