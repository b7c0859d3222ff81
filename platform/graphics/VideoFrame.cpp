#include "platform/graphics/VideoFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform::graphics {

namespace {

struct FormatContext {
    AVFormatContext* ctx = nullptr;
    ~FormatContext() {
        if (ctx) avformat_close_input(&ctx);
    }
};
struct CodecContext {
    AVCodecContext* ctx = nullptr;
    ~CodecContext() { avcodec_free_context(&ctx); }
};
struct Frame {
    AVFrame* frame = av_frame_alloc();
    ~Frame() { av_frame_free(&frame); }
};
struct Packet {
    AVPacket* packet = av_packet_alloc();
    ~Packet() { av_packet_free(&packet); }
};

// Quarter turns clockwise of the track's display matrix.
int quarterTurns(const AVStream* stream) {
    const std::uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr);
    if (!matrix) return 0;
    const double degrees = -av_display_rotation_get(reinterpret_cast<const std::int32_t*>(matrix));
    if (std::isnan(degrees)) return 0;
    return ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
}

std::optional<ui::Image> toImage(const AVFrame* frame, int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    SwsContext* sws = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), width,
                                     height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws) return std::nullopt;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    const int rows = sws_scale(sws, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(sws);
    if (rows != height) return std::nullopt;
    return ui::Image::withBitmap(width, height, std::move(rgba));
}

// The bitmap turned by quarter turns clockwise.
ui::Image turned(const ui::Image& image, int turns) {
    if (turns == 0) return image;
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const bool swap = turns % 2 == 1;
    const int ow = swap ? h : w, oh = swap ? w : h;
    std::vector<std::uint8_t> out(image.pixels().size());
    const auto& in = image.pixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int nx = x, ny = y;
            if (turns == 1) { nx = h - 1 - y; ny = x; }
            else if (turns == 2) { nx = w - 1 - x; ny = h - 1 - y; }
            else { nx = y; ny = w - 1 - x; }
            std::copy_n(&in[(static_cast<std::size_t>(y) * w + x) * 4], 4, &out[(static_cast<std::size_t>(ny) * ow + nx) * 4]);
        }
    }
    return *ui::Image::withBitmap(ow, oh, std::move(out));
}

}  // namespace

std::optional<ui::Image> VideoFrame::frame(const std::filesystem::path& file, const Options& options) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;

    FormatContext format;
    AVDictionary* openOptions = nullptr;
    // Local files only: a clip must not make the reader open other protocols.
    av_dict_set(&openOptions, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&format.ctx, file.c_str(), nullptr, &openOptions);
    av_dict_free(&openOptions);
    if (opened < 0) return std::nullopt;
    if (avformat_find_stream_info(format.ctx, nullptr) < 0) return std::nullopt;
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format.ctx, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (index < 0 || !codec) return std::nullopt;
    AVStream* stream = format.ctx->streams[index];

    CodecContext decoder;
    decoder.ctx = avcodec_alloc_context3(codec);
    if (!decoder.ctx || avcodec_parameters_to_context(decoder.ctx, stream->codecpar) < 0) return std::nullopt;
    decoder.ctx->thread_count = 1;
    if (avcodec_open2(decoder.ctx, codec, nullptr) < 0) return std::nullopt;

    const AVRational base = stream->time_base;
    std::int64_t target = options.timeValue
                              ? *options.timeValue
                              : static_cast<std::int64_t>(std::llround(options.seconds * base.den / std::max(1, base.num)));
    if (stream->start_time != AV_NOPTS_VALUE) target += stream->start_time;
    av_seek_frame(format.ctx, index, target, AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(decoder.ctx);

    Packet packet;
    Frame decoded;
    Frame kept;
    bool haveFrame = false, done = false;
    auto drain = [&]() {
        while (!done && avcodec_receive_frame(decoder.ctx, decoded.frame) == 0) {
            av_frame_unref(kept.frame);
            av_frame_move_ref(kept.frame, decoded.frame);
            haveFrame = true;
            const std::int64_t pts = kept.frame->best_effort_timestamp;
            if (pts == AV_NOPTS_VALUE || pts >= target) done = true;
        }
    };
    while (!done && av_read_frame(format.ctx, packet.packet) >= 0) {
        if (packet.packet->stream_index == index && avcodec_send_packet(decoder.ctx, packet.packet) >= 0) drain();
        av_packet_unref(packet.packet);
    }
    if (!done) {
        avcodec_send_packet(decoder.ctx, nullptr);
        drain();
    }
    if (!haveFrame || kept.frame->width <= 0 || kept.frame->height <= 0) return std::nullopt;

    int width = kept.frame->width, height = kept.frame->height;
    const int turns = options.applyPreferredTransform ? quarterTurns(stream) : 0;
    // The limit applies to the picture as shown.
    double limitW = options.maximumSize.width, limitH = options.maximumSize.height;
    if (turns % 2 == 1) std::swap(limitW, limitH);
    if (limitW > 0 && limitH > 0 && (width > limitW || height > limitH)) {
        const double factor = std::min(limitW / width, limitH / height);
        width = std::max(1, static_cast<int>(std::lround(width * factor)));
        height = std::max(1, static_cast<int>(std::lround(height * factor)));
    }
    auto image = toImage(kept.frame, width, height);
    if (!image) return std::nullopt;
    return turned(*image, turns);
}

}  // namespace platform::graphics
