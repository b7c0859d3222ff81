#pragma once

namespace platform::ui {

// The phone's text alignment and line-break values.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };
enum class LineBreakMode { ByWordWrapping = 0, ByCharWrapping, ByClipping, ByTruncatingHead, ByTruncatingTail, ByTruncatingMiddle };

}  // namespace platform::ui
