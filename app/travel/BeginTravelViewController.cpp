#include "app/travel/BeginTravelViewController.h"

#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;

void BeginTravelViewController::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

void BeginTravelViewController::travelStarted(bool started) {
    if (auto d = delegate.lock()) d->beginTravelSuccess(started);
}

}  // namespace corvanta
