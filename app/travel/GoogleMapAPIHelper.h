#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Value.h"

namespace corvanta {

// The map web services the app calls directly.
class GoogleMapAPIHelper {
public:
    // An empty code means "en".
    static void setLanguageCode(const std::string& languageCode);
    // The key of the map web services.
    static void initGoogleMapAPIService(const std::string& key);

    // "distance" and "duration" (metres, seconds) with their texts, or nothing and an error
    // text. Driving distance, metric units, in the map language. Main queue.
    using DistanceCompletion =
        std::function<void(const std::optional<platform::Value>& result, const std::optional<std::string>& error)>;
    static void getDistance(float orglatitude, float orglongitude, float deslatitude, float deslongitude,
                            DistanceCompletion completionHandler);
};

}  // namespace corvanta
