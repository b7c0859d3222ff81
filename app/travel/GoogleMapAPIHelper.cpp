#include "app/travel/GoogleMapAPIHelper.h"

#include <cstdio>

#include "app/core/soap/google/GoogleBaseDO.h"
#include "app/travel/GoogleMapAPICommon.h"

namespace corvanta {

namespace {

std::string coordinate(float latitude, float longitude) {
    char text[64];
    std::snprintf(text, sizeof text, "%f,%f", static_cast<double>(latitude), static_cast<double>(longitude));
    return text;
}

// One origin to one destination of the Distance Matrix service.
class DistanceMatrixRequest final : public GoogleBaseDO {
public:
    static std::shared_ptr<DistanceMatrixRequest> create(std::string origin, std::string destination) {
        auto request = std::shared_ptr<DistanceMatrixRequest>(new DistanceMatrixRequest);
        request->origin_ = std::move(origin);
        request->destination_ = std::move(destination);
        return request;
    }

    std::string baseURL() const override {
        return serviceBaseURL() + "distancematrix/json?origins=" + origin_ + "&destinations=" + destination_ +
               "&units=metric&key=" + URLEncodedValue(GoogleMapAPICommon::google_api_key()).value_or("") +
               "&language=" + URLEncodedValue(GoogleMapAPICommon::language()).value_or("");
    }

    void parse() override {
        if (!googleresponse().isDictionary()) {
            setErrorText(kEmptyReplyText);
            return;
        }
        const std::string status = replyStatus();
        if (status != "OK") {
            setErrorText(failedStatusMessage(status));
            return;
        }
        const platform::Value& element = googleresponse()["rows"][0]["elements"][0];
        const std::string elementStatus = element["status"].stringValue();
        if (elementStatus != "OK") {
            setErrorText(failedStatusMessage(elementStatus));
            return;
        }
        result = platform::Value::dictionary({{"distance", element["distance"]["value"]},
                                              {"duration", element["duration"]["value"]},
                                              {"distanceText", element["distance"]["text"]},
                                              {"durationText", element["duration"]["text"]}});
    }

    platform::Value result;

private:
    DistanceMatrixRequest() = default;
    std::string origin_, destination_;
};

}  // namespace

void GoogleMapAPIHelper::setLanguageCode(const std::string& languageCode) {
    GoogleMapAPICommon::shared()->setLanguage(languageCode.empty() ? "en" : languageCode);
}

void GoogleMapAPIHelper::initGoogleMapAPIService(const std::string& key) {
    GoogleMapAPICommon::shared()->setGoogleApiKey(key);
}

void GoogleMapAPIHelper::getDistance(float orglatitude, float orglongitude, float deslatitude, float deslongitude,
                                     DistanceCompletion completionHandler) {
    auto request = DistanceMatrixRequest::create(coordinate(orglatitude, orglongitude),
                                                 coordinate(deslatitude, deslongitude));
    request->queryTheServer([completionHandler = std::move(completionHandler)](const std::shared_ptr<GoogleBaseDO>& done) {
        auto self = std::static_pointer_cast<DistanceMatrixRequest>(done);
        if (!completionHandler || self->isCancelled()) return;
        if (self->errorText()) {
            completionHandler(std::nullopt, self->errorText());
        } else {
            completionHandler(self->result, std::nullopt);
        }
    });
}

}  // namespace corvanta
