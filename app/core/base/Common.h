#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Date.h"
#include "platform/Value.h"

namespace corvanta {

// The base screen's services that the store helpers and the requests use: the busy overlay,
// alerts, trimming, the employee's clock and the service-centre choice of the signed-in company.
class Common : public std::enable_shared_from_this<Common> {
public:
    static std::shared_ptr<Common> create();
    virtual ~Common() = default;

    // Writes "Add Loader" to the console and, on the main queue, shows the app's busy overlay
    // when it is not shown yet.
    void addLoader(bool show, bool iscancelhidden, std::function<void()> cancelRequestBlock);
    // On the main queue, takes the busy overlay down, whoever put it up.
    static void removeLoader();
    // Whether the app's busy overlay is up.
    static bool isLoaderShown();

    // An alert on the top-most screen with already localised texts; the second button only
    // when its title is not empty. Nobody is told of a tap.
    static void showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle1,
                          const std::string& buttonTitle2, int tag);

    // What puts the overlay and alerts on screen. The app installs the window's; without one,
    // alerts only go to the console.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void addLoader() {}
        virtual void removeLoader() = 0;
        virtual void showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle1,
                               const std::string& buttonTitle2, int tag) = 0;
    };
    // Dropped at process reset.
    static void setPresenter(std::shared_ptr<Presenter> presenter);

    // On the main queue: YES when the network can be reached and the technician has not chosen
    // to work offline (stored credential "appmode" "true").
    static void isNetworkAvailable(std::function<void(bool)> completion);
    // Takes the busy overlay down and shows the no-internet alert (tag 1001).
    static void Nointernet();
    // The signed-in user's access rights of a menu code ("Authorize", "View", ...): from the
    // employee record, else from the stored user settings; null when the code is not listed.
    static platform::Value getaccessrightsformenu(std::string_view menuCode);

    // Spaces and tabs removed at both ends; line breaks stay.
    static std::string stringtrim(std::string_view text);

    // Now without its seconds, on the signed-in employee's clock ("TimeZoneOffset" seconds).
    static platform::Date getCurrentDateTime();
    // The signed-in company's stored setting "ShowAllServiceCenter"; false when empty.
    static bool showAllServiceCenters();

protected:
    Common() = default;
};

}  // namespace corvanta
