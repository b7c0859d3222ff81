// A 12-megapixel camera JPEG made into a list thumbnail through the base screen's downsampling,
// beside a bare full-size libjpeg-turbo decode of the same file. Decoding at a reduced DCT scale
// should bring the thumbnail to at most half the cost of the full decode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <turbojpeg.h>

#include "app/core/base/Common.h"
#include "platform/graphics/ImageCodec.h"

namespace image_downsample_benchmark {

namespace fs = std::filesystem;

constexpr int kWidth = 4000, kHeight = 3000;

// The photo lives in a scratch folder removed at exit.
struct Photo {
    fs::path folder = fs::temp_directory_path() / ("corvanta-image-benchmark-" + std::to_string(::getpid()));
    fs::path file = folder / "photo.jpg";
    Photo() {
        fs::create_directories(folder);
        // Smooth gradients with fine texture, so the file is photo-sized rather than trivially small.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
        std::uint32_t noise = 12345;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                noise = noise * 1103515245u + 12345u;
                auto* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
                p[0] = static_cast<std::uint8_t>((x * 255 / kWidth + (noise >> 28)) & 0xFF);
                p[1] = static_cast<std::uint8_t>((y * 255 / kHeight + (noise >> 27)) & 0xFF);
                p[2] = static_cast<std::uint8_t>(((x + y) / 32 * 40 + (noise >> 26)) & 0xFF);
                p[3] = 255;
            }
        }
        const auto image = platform::ui::Image::withBitmap(kWidth, kHeight, std::move(rgba));
        const auto jpeg = platform::graphics::ImageCodec::encodeJpeg(*image, 0.9);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                    static_cast<std::streamsize>(jpeg.size()));
    }
    ~Photo() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

const Photo& photo() {
    static const Photo made;
    return made;
}

void ThumbnailThroughCommon(benchmark::State& state) {
    const std::string path = photo().file.string();
    for (auto _ : state) {
        // A 60-point list cell on a scale-2 screen.
        auto thumb = corvanta::Common::resizeImageToMaxSize({60, 60}, path);
        if (!thumb) state.SkipWithError("no thumbnail");
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(ThumbnailThroughCommon)->Unit(benchmark::kMillisecond);

void FullDecodeBareTurbojpeg(benchmark::State& state) {
    const std::string path = photo().file.string();
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tjhandle tj = tjInitDecompress();
        int w = 0, h = 0, sub = 0, space = 0;
        if (tjDecompressHeader3(tj, bytes.data(), bytes.size(), &w, &h, &sub, &space) != 0) {
            state.SkipWithError("unreadable header");
        }
        std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
        if (tjDecompress2(tj, bytes.data(), bytes.size(), rgba.data(), w, 0, h, TJPF_RGBA, 0) != 0) {
            state.SkipWithError("decode failed");
        }
        tjDestroy(tj);
        benchmark::DoNotOptimize(rgba.data());
    }
}
BENCHMARK(FullDecodeBareTurbojpeg)->Unit(benchmark::kMillisecond);

}  // namespace image_downsample_benchmark
