#include "app/core/gateway/ServiceCallsDelegate.h"

namespace corvanta {

ServiceCallsDelegate::~ServiceCallsDelegate() = default;
ServiceCallsOtherLinesDelegate::~ServiceCallsOtherLinesDelegate() = default;

}  // namespace corvanta
