#include "app/core/base/dateTimePickerVC.h"

namespace corvanta {

void dateTimePickerVC::viewContentSizeInMainviewHeight(double height, const std::function<void(double)>& completion) {
    (void)height;
    if (completion) completion(350);
}

}  // namespace corvanta
