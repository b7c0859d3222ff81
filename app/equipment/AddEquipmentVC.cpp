#include "app/equipment/AddEquipmentVC.h"

#include "platform/ui/Storyboard.h"

namespace corvanta {

namespace ui = platform::ui;

void AddEquipmentVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder&) { return create(); });
}

void AddEquipmentVC::equipmentSaved(bool isAllowToCreateNewSO) {
    if (auto delegate = createOrderDelegate.lock()) {
        delegate->addNewServiceOrderCallback(equipmentInfo, isAllowToCreateNewSO);
    }
}

}  // namespace corvanta
