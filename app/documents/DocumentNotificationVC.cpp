#include "app/documents/DocumentNotificationVC.h"

#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;

void DocumentNotificationVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

}  // namespace corvanta
