#include "app/core/Version.h"

namespace corvanta {

const char* appVersion() { return CORVANTA_VERSION; }

}  // namespace corvanta
