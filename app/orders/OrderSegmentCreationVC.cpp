#include "app/orders/OrderSegmentCreationVC.h"

#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;

void OrderSegmentCreationVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

}  // namespace corvanta
