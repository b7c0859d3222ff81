#pragma once

#include <functional>

namespace corvanta {

// The date-and-time picker popup; its content is a fixed height whatever room it is given.
class dateTimePickerVC {
public:
    static void viewContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion);
};

}  // namespace corvanta
