#pragma once

namespace corvanta {

// The app's marketing version, as the build stamps it.
const char* appVersion();

}  // namespace corvanta
