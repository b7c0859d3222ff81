#include "app/core/support/Version.h"

namespace corvanta {

const char* appVersion() { return CORVANTA_VERSION; }

}  // namespace corvanta
