#pragma once

#include <memory>

#include "app/core/base/Common.h"
#include "app/travel/BeginTravelDelegate.h"
#include "platform/Value.h"

namespace corvanta {

// The begin-travel screen, scene "BeginTravelViewController" of the storyboard "Travel": the
// order to travel to and the route choice. Its map and route come with the travel screens.
class BeginTravelViewController : public Common {
public:
    static constexpr const char* kStoryboard = "Travel";
    static constexpr const char* kSceneIdentifier = "BeginTravelViewController";

    BeginTravelViewController() = default;
    static std::shared_ptr<BeginTravelViewController> create() { return std::make_shared<BeginTravelViewController>(); }
    // Registers the scene; part of the app's start-up registration.
    static void registerScene();

    bool isTruckFriendlyRoute = false;
    platform::Value dictSelectedSO;
    std::weak_ptr<BeginTravelDelegate> delegate;

    // Tells the delegate, when it is still there, whether travel has started.
    void travelStarted(bool started);
};

}  // namespace corvanta
