#pragma once

#include "platform/ui/Geometry.h"

namespace platform::ui {

// The flow layout's values: items left to right in lines (top to bottom), wrapping at the
// width less the section insets; a horizontal layout puts each section's items in one line.
struct CollectionViewFlowLayout {
    enum class ScrollDirection { Vertical = 0, Horizontal };
    Size itemSize{50, 50};
    Size estimatedItemSize;
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    EdgeInsets sectionInset;
    Size headerReferenceSize;
    Size footerReferenceSize;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
};

}  // namespace platform::ui
