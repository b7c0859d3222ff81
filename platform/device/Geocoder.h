#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/device/LocationService.h"

namespace platform::device {

// What a reverse lookup tells of a place.
struct Placemark {
    std::optional<std::string> name;
    std::optional<std::string> locality;
    std::optional<std::string> administrativeArea;
    std::optional<std::string> country;
    std::optional<std::string> isoCountryCode;
};

// Reverse geocoding. The desktop knows no places: every lookup fails with the phone's
// "no result" error. Test control: setAnswer() makes lookups answer placemarks or an error.
// Answers arrive on the main loop.
class Geocoder : public std::enable_shared_from_this<Geocoder> {
public:
    using Completion = std::function<void(const std::vector<Placemark>& placemarks, const std::optional<Error>& error)>;

    static constexpr const char* kErrorDomain = "kCLErrorDomain";
    static constexpr std::int64_t kGeocodeFoundNoResult = 8;

    static std::shared_ptr<Geocoder> create();

    // An absent location (no fix yet) is looked up as well and fails unless a test answers.
    void reverseGeocodeLocation(const std::optional<Location>& location, Completion completion);

    // Controls. An answer stays until replaced or reset; nullopt puts the desktop back.
    struct Answer {
        std::vector<Placemark> placemarks;
        std::optional<Error> error;
    };
    static void setAnswer(std::optional<Answer> answer);
    // The locations asked about since the last reset.
    static std::vector<std::optional<Location>> requests();
};

}  // namespace platform::device
