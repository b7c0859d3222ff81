#pragma once

#include <memory>
#include <string>

#include "app/core/base/Common.h"
#include "platform/Value.h"
#include "platform/ui/Geometry.h"

namespace corvanta {

// The order-creation form, scene "OrderSegmentCreationVC" of the storyboard "CreateOrder". It
// takes the back office's defaults for a new order and, when the order is made for equipment
// just added, that equipment. Its fields and the saving come with the order-creation screens.
class OrderSegmentCreationVC : public Common {
public:
    static constexpr const char* kStoryboard = "CreateOrder";
    static constexpr const char* kSceneIdentifier = "OrderSegmentCreationVC";

    OrderSegmentCreationVC() = default;
    static std::shared_ptr<OrderSegmentCreationVC> create() { return std::make_shared<OrderSegmentCreationVC>(); }
    // Registers the scene; part of the app's start-up registration.
    static void registerScene();

    std::string titleText;
    // Default values of a new order, handed over unchanged.
    platform::Value defaultSODict = platform::Value::dictionary({});
    // The equipment to put on the order; an empty dictionary for none.
    platform::Value equipmentInfo = platform::Value::dictionary({});
    // The size asked for on a pad; zero leaves it to the container.
    platform::ui::Size preferredContentSize{};
};

}  // namespace corvanta
