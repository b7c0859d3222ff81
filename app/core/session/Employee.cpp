#include "app/core/session/Employee.h"

namespace corvanta {

std::shared_ptr<Employee> Employee::create(platform::Value::Dictionary dict) {
    auto employee = std::make_shared<Employee>();
    employee->dict_ = std::move(dict);
    return employee;
}

std::string Employee::text(std::string_view key) const {
    auto it = dict_.find(key);
    return it == dict_.end() ? std::string() : it->second.stringValue();
}

bool Employee::isClockedIn() const {
    auto it = dict_.find(std::string_view("IsClockedIn"));
    return it != dict_.end() && it->second.boolValue();
}

}  // namespace corvanta
