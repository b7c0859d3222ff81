#pragma once

#include <functional>
#include <memory>

#include "platform/ui/ViewController.h"

namespace corvanta {

// The date-and-time picker popup; its content is a fixed height whatever room it is given.
class dateTimePickerVC : public platform::ui::ViewController {
public:
    static std::shared_ptr<dateTimePickerVC> create() { return std::make_shared<dateTimePickerVC>(); }
    static void viewContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion);
};

}  // namespace corvanta
