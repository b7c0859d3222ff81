#pragma once

#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "platform/Value.h"

namespace corvanta {

// Told when equipment was saved and the technician answered whether to create an order for it.
class AddEquipmentDelegate {
public:
    virtual ~AddEquipmentDelegate() = default;
    virtual void addNewServiceOrderCallback(const platform::Value& equipmentInfo, bool isAllowToCreateNewSO) {
        (void)equipmentInfo;
        (void)isAllowToCreateNewSO;
    }
};

// The add-equipment form, scene "AddEquipmentVC" of the storyboard "CreateOrder"; the
// navigation bar shows no side-menu button while it is on top. Its fields and the saving come
// with the equipment screens.
class AddEquipmentVC : public Common {
public:
    static constexpr const char* kStoryboard = "CreateOrder";
    static constexpr const char* kSceneIdentifier = "AddEquipmentVC";

    AddEquipmentVC() = default;
    static std::shared_ptr<AddEquipmentVC> create() { return std::make_shared<AddEquipmentVC>(); }
    // Registers the scene; part of the app's start-up registration.
    static void registerScene();

    std::string vcTitle;
    platform::Value::List arrLOB;
    std::string customerCode;
    std::weak_ptr<AddEquipmentDelegate> createOrderDelegate;
    // The saved equipment.
    platform::Value equipmentInfo;

    // The end of a save: the technician's answer goes to the delegate, if it is still there.
    void equipmentSaved(bool isAllowToCreateNewSO);
};

}  // namespace corvanta
