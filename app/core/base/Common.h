#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "app/core/base/AlertDelegate.h"
#include "app/shell/CustomNavbar.h"
#include "platform/Date.h"
#include "platform/Value.h"

namespace platform::ui {
class AlertController;
}

namespace corvanta {

// The base screen nearly every screen derives from; non-screen code uses a plain object made
// by create() for its alerts, busy overlay and conversions. Alerts and overlays live on the
// application window, never on the object's own view.
class Common : public CustomNavbar, public AlertDelegate {
public:
    static std::shared_ptr<Common> create();
    ~Common() override = default;

    // Side menu of every appearance, then the bar.
    void viewWillAppear(bool animated) override;
    // Takes down the alert this screen showed last; none of its hooks runs.
    void viewWillDisappear(bool animated) override;
    bool canBecomeFirstResponder() const { return true; }

    // The alert builder. Known server error codes in the message replace the texts and tag;
    // the buttons send the tag's hooks to the delegate.
    void showAlert(const std::string& title, const std::string& message, std::shared_ptr<AlertDelegate> delegate,
                   const std::string& buttonTitle1, const std::string& buttonTitle2, int tag, bool showCancelButton);
    void showAlertWithCancel(const std::string& title, const std::string& message,
                             std::shared_ptr<AlertDelegate> delegate, const std::string& buttonTitle1,
                             const std::string& buttonTitle2, int tag);
    // The title of the generic server error.
    static std::string getAlertTitle(const std::string& title);
    // The alert built last and not yet closed.
    std::shared_ptr<platform::ui::AlertController> alertVC() const { return alertVC_.lock(); }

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
    // The same with a delegate told of the tapped button; a delegate that is a screen shows it
    // as its own alert. Known error codes in the message become their texts.
    static void showAlert(const std::string& title, const std::string& message, std::weak_ptr<AlertDelegate> delegate,
                          const std::string& buttonTitle1, const std::string& buttonTitle2, int tag);

    // What puts the overlay and alerts on screen. The app installs the window's; without one,
    // alerts only go to the console.
    class Presenter {
    public:
        virtual ~Presenter() = default;
        virtual void addLoader() {}
        virtual void removeLoader() = 0;
        virtual void showAlert(const std::string& title, const std::string& message, const std::string& buttonTitle1,
                               const std::string& buttonTitle2, int tag) = 0;
        // An alert whose buttons are reported (0 first, 1 second); by default shown without.
        virtual void showAlertReportingButtons(const std::string& title, const std::string& message,
                                               const std::string& buttonTitle1, const std::string& buttonTitle2,
                                               int tag, std::function<void(int button)> tapped) {
            (void)tapped;
            showAlert(title, message, buttonTitle1, buttonTitle2, tag);
        }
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

    // --- Dates of the app's formats ---
    // The format of an index: 0 "dd-MMM-yyyy | hh:mm a" (12-hour clock) or "dd-MMM-yyyy | HH:mm",
    // 1 "dd-MMM-yyyy", 2 "hh:mm a" or "HH:mm", 4 and 5 the same with the weekday, 6
    // "yyyy-MM-dd'T'HH:mm:ss", 7 with milliseconds, 8 with the zone, 9 "dd/MM/yyyy"; else "".
    static std::string dateFormat(int index);
    // The text read with the format of the index in the device's time zone.
    static std::optional<platform::Date> dateFromString(const std::string& text, int inputFormat);
    // YES when the first date is equal to or later than the second.
    static bool dateComparision(platform::Date date1, platform::Date date2);
    // The date written with the format of the index in the device's time zone.
    static std::string displayDateFromDate(platform::Date date, int outputFormat);
    // Read as UTC with the input format, less the employee's "TimeZoneOffset", written as UTC
    // with the output format; "" when unreadable.
    static std::string utcdatestrByRemovingEmpDatestr(const std::string& text, int inputFormat, int outputFormat);
    // Whether the device writes times with the 12-hour clock.
    static bool is12HourClock();

    // --- Small helpers ---
    // "prefix_EmployeeName_EmployeeNo_ddMMyyyy_HHmmssSSS.extension", line breaks removed and
    // every other character that is not a letter, digit, "_", "-" or "." replaced by "_".
    static std::string generatefilenameWithExtension(const std::string& extension, const std::string& prefixText);
    // Whole minutes of whole seconds: truncated, plus one when the remainder exceeds 30.
    static std::int32_t roundMintues(std::int32_t seconds);
    // The text between two rule lines on the console.
    static void logText(const std::string& text);
    // The company setting "SeparatePartSearch"; NO when missing.
    static bool separatePartSearchAllow();
    // The device's model name; here the machine identifier.
    static std::string deviceName();
    // Forwarded to NewCommon.
    static std::string getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict);
    static std::string removewhitespace(const std::string& text);

    // --- Watch ---
    // A message to the paired watch; the reply and any error are ignored.
    static void sendMessagetoWatchappwithDict(const platform::Value& message);
    // The watch app's context: the signed-in employee, the settings and the running state.
    static void updateapplicationcontextwithdict();

    // --- Travel location timer ---
    // While travel runs to a destination and the location is not reported yet, the 300-second
    // timer held by the app (traveltimer) reports it; otherwise nothing happens.
    void startTechnicianTravelLocationupdates();
    void stopTechnicianTravelLocationupdates();
    // The timer's tick.
    virtual void updateTechnicianTravelLocation() {}

    Common() = default;

private:
    void presentAlert(const std::string& title, const std::string& message, std::shared_ptr<AlertDelegate> delegate,
                      const std::string& button1, const std::string& button2, int tag, bool showCancelButton);

    // Weak: the window keeps the alert while it is up, and the alert's buttons keep this object.
    std::weak_ptr<platform::ui::AlertController> alertVC_;
};

}  // namespace corvanta
