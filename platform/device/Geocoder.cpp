#include "platform/device/Geocoder.h"

#include <mutex>

#include "platform/RunLoop.h"
#include "platform/Testing.h"

namespace platform::device {

namespace {

struct Controls {
    std::mutex mutex;
    std::optional<Geocoder::Answer> answer;
    std::vector<std::optional<Location>> requests;
};

Controls& controls() {
    static Controls c;
    static std::once_flag once;
    std::call_once(once, [] {
        testing::addResetHook("device.Geocoder", [] {
            std::lock_guard lock(c.mutex);
            c.answer.reset();
            c.requests.clear();
        });
    });
    return c;
}

Error noResult() {
    return Error::withDescription(Geocoder::kErrorDomain, Geocoder::kGeocodeFoundNoResult,
                                  "The operation couldn\u2019t be completed. (kCLErrorDomain error 8.)");
}

}  // namespace

std::shared_ptr<Geocoder> Geocoder::create() { return std::make_shared<Geocoder>(); }

void Geocoder::reverseGeocodeLocation(const std::optional<Location>& location, Completion completion) {
    Answer answer;
    {
        auto& c = controls();
        std::lock_guard lock(c.mutex);
        c.requests.push_back(location);
        if (c.answer)
            answer = *c.answer;
        else
            answer.error = noResult();
    }
    if (!completion) return;
    auto self = shared_from_this();
    RunLoop::main().post([self, answer = std::move(answer), completion = std::move(completion)] {
        completion(answer.error ? std::vector<Placemark>{} : answer.placemarks, answer.error);
    });
}

void Geocoder::setAnswer(std::optional<Answer> answer) {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    c.answer = std::move(answer);
}

std::vector<std::optional<Location>> Geocoder::requests() {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    return c.requests;
}

}  // namespace platform::device
