#pragma once

namespace corvanta {

// The app's storyboard scenes, registered by one call at start-up (and by tests that show them).
class AppScenes {
public:
    AppScenes() = delete;
    static void registerAll();
};

}  // namespace corvanta
