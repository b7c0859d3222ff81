#pragma once

#include <string>
#include <typeinfo>

namespace platform {

// The class name of a dynamic type without namespaces or template arguments
// ("corvanta::LoginController" -> "LoginController"), for descriptions and log lines.
std::string shortTypeName(const std::type_info& type);

}  // namespace platform
