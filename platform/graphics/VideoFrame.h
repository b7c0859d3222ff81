#pragma once

#include <filesystem>
#include <optional>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform::graphics {

// One still of a local video file (libavformat, libavcodec, libswscale). A missing, corrupt or
// soundless-only file gives no image, never a crash.
class VideoFrame {
public:
    struct Options {
        // A time value in the timescale of the video's duration (the track's time base).
        std::optional<long long> timeValue;
        // Or a time in seconds (used when no time value is given).
        double seconds = 0;
        // The largest size (pixels) of the result, aspect kept; 0 x 0 for no limit.
        ui::Size maximumSize;
        // Whether the track's rotation is applied.
        bool applyPreferredTransform = false;
    };

    // The first frame shown at or after the time (the last one when the clip ends earlier), at
    // scale 1.
    static std::optional<ui::Image> frame(const std::filesystem::path& file, const Options& options);
};

}  // namespace platform::graphics
