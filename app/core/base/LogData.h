#pragma once

#include "Brindle/LogManager/Logging/LogData.h"

namespace corvanta {

// The trace entry record of the shared toolkit is the tracer's own.
using LogData = brindle::LogData;

}  // namespace corvanta
