#pragma once

#include <string>

namespace corvanta {

// A service centre as the service-centre requests return it: code and name.
struct BindedServiceCentersBO {
    std::string serviceCenterKey;
    std::string serviceCenterValue;
};

}  // namespace corvanta
