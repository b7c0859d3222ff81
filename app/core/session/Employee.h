#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Value.h"

namespace corvanta {

// The signed-in technician as the back office knows him: one dictionary keyed by the back
// office's element names ("AccessToken", "EmployeeNo", "Company", "CurrentShift", ...).
// Keys the app does not know stay in the record and travel back unchanged in request bodies.
class Employee {
public:
    static std::shared_ptr<Employee> create(platform::Value::Dictionary dict = {});

    platform::Value::Dictionary& dict() { return dict_; }
    const platform::Value::Dictionary& dict() const { return dict_; }
    void setDict(platform::Value::Dictionary dict) { dict_ = std::move(dict); }

    // The value under `key` as text ("" when absent or not text-like).
    std::string text(std::string_view key) const;
    // "IsClockedIn" read with the text-to-boolean rule ("True", "1" and "yes" are true).
    bool isClockedIn() const;

private:
    platform::Value::Dictionary dict_;
};

}  // namespace corvanta
