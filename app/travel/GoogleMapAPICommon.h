#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace corvanta {

// The map web services' settings: their key and the language their texts come in. One per
// process; any thread.
class GoogleMapAPICommon {
public:
    static std::shared_ptr<GoogleMapAPICommon> shared();

    static std::string google_api_key();
    static std::string language();

    void setGoogleApiKey(std::string key);
    void setLanguage(std::string language);

private:
    std::mutex mutex_;
    std::string key_;
    std::string language_ = "en";
};

}  // namespace corvanta
