#include "app/orders/FilterviewBO.h"

#include "platform/Shared.h"

namespace corvanta {

std::shared_ptr<FilterviewBO> FilterviewBO::current() { return platform::shared<FilterviewBO>(); }

}  // namespace corvanta
