#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <mutex>
#include <vector>
#include <string>
#include <string_view>

#include "app/core/base/AlertDelegate.h"
#include "app/shell/CustomNavbar.h"
#include "platform/Date.h"
#include "platform/Value.h"
#include "platform/device/WatchSessionDelegate.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {
struct Notification;
class DispatchQueue;
}
namespace quillet {
class FormRepositoryConfiguration;
}
namespace platform::ui {
class AlertController;
class NavigationController;
class DatePicker;
class AttributedString;
class BadgeView;
class Button;
class Color;
class Font;
class Label;
class ProgressRing;
class ScrollView;
class TableView;
class View;
class ViewController;
}

namespace corvanta {

class WatchServiceCalls;
class LocationManager;

// The base screen nearly every screen derives from; non-screen code uses a plain object made
// by create() for its alerts, busy overlay and conversions. Alerts and overlays live on the
// application window, never on the object's own view.
class Common : public CustomNavbar, public AlertDelegate, public platform::device::WatchSessionDelegate {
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
    static std::shared_ptr<Presenter> installedPresenter();

    // The signed-in user's access rights of a menu code ("Authorize", "View", ...): from the
    // employee record, else from the stored user settings; null when the code is not listed.
    static platform::Value getaccessrightsformenu(std::string_view menuCode);

    // Spaces and tabs removed at both ends; line breaks stay.
    static std::string stringtrim(std::string_view text);

    // The signed-in company's stored setting "ShowAllServiceCenter"; false when empty.
    static bool showAllServiceCenters();

    // --- Small helpers ---
    // Whole minutes of whole seconds: truncated, plus one when the remainder exceeds 30.
    static std::int32_t roundMintues(std::int32_t seconds);
    // The company setting "SeparatePartSearch"; NO when missing.
    static bool separatePartSearchAllow();
    // Forwarded to NewCommon.
    static std::string getValueFromDictionaryforKey(const std::string& key, const platform::Value& dict);
    static std::string removewhitespace(const std::string& text);

    // --- Watch ---
    // A message to the paired watch. A reply only reaches the console; when it cannot be
    // delivered, the application context (it has "EmployeeObj") is handed over as the context
    // instead and any other message is lost.
    static void sendMessagetoWatchappwithDict(const platform::Value& message);
    // Builds the application context and sends it: as a message while the watch is
    // reachable, else as the session's context.
    static void updateapplicationcontextwithdict();
    // {"Method": "resetwatch", "Msg": text}, sent like the context.
    static void resetwatchappwithmsg(const std::string& text);
    // "EmployeeObj", "SettingsObj", "isMealStarted", "isAllButtonsDisabled", "isLoggedIn",
    // "google_api_key", "google_language", ending at the first missing value. The employee's
    // access token and the secret company settings never leave the phone. "isLoggedIn" is
    // "Yes", or the sign-in state when answering the watch's "GetConfig".
    static platform::Value watchApplicationContext(bool forConfigRequest);
    // The started-task state for the watch, with the same records as the context.
    static platform::Value watchStartedTaskNotice(const platform::Value& startedTasks);
    // The screen shown last serves the watch's requests (see the dispatcher).
    void sessionActivationDidComplete(platform::device::WatchActivationState state,
                                      const std::optional<platform::Error>& error) override;
    void sessionDidReceiveMessageReplyHandler(const platform::Value& message, ReplyHandler replyHandler) override;
    // This screen's bridge, made at the first request it handles online.
    std::shared_ptr<WatchServiceCalls> w1;
    // The order segment of the last segment request.
    platform::Value watchdict;

    // --- Location and travel timers ---
    // The app delegate holds the timers (timer, traveltimer, documentTimer) so any screen can
    // stop what another started; a stop invalidates a timer but leaves it held. The instance
    // that starts a timer is its target. Need the access right "capturedevicelocation".
    // The device-location timer: every "locationInterval" minutes (stored credential); a
    // restart reports at once, the very first start one interval later.
    void startlocationupdates();
    void stoplocationupdates();
    void invalidatetimer();
    // Sends the device's last fix when online; nothing without a fix.
    void updatelocation();
    // The 300-second travel timer towards the running segment's destination, first tick now;
    // nothing once "IsUpdatedTravelLocation" is true.
    void startTechnicianTravelLocationupdates();
    void stopTechnicianTravelLocationupdates();
    void invalidateTechnicianTravelLocationtimer();
    // One travel tick: the expected arrival while farther than "NotificationMiles" (empty:
    // 0.25), else the arrival, after which the timer stops. A failed distance lookup waits for
    // the next tick.
    virtual void updateTechnicianTravelLocation();
    void invalidateDocumentTimer();
    // Hands both location services to the end of every synchronisation run, keeping the others.
    static void installLocationServices();
    // The position source of the travel ticks.
    std::shared_ptr<LocationManager> locationTracker;

    Common() = default;

private:
    void presentAlert(const std::string& title, const std::string& message, std::shared_ptr<AlertDelegate> delegate,
                      const std::string& button1, const std::string& button2, int tag, bool showCancelButton);

    // Weak: the window keeps the alert while it is up, and the alert's buttons keep this object.
    std::weak_ptr<platform::ui::AlertController> alertVC_;

    // Layout, loader overlay and online mode
private:
    std::mutex loaderMutex_;
    std::int64_t loaderCount_ = 0;
    std::vector<std::shared_ptr<platform::ui::Button>> buttonsarray_;

public:
    // Window overlays, found again by these tags.
    static constexpr int kLoaderTag = 1002;
    static constexpr int kActivityPopupTag = 1018;
    static constexpr int kErrorPopupTag = 2013;
    static constexpr int kStatusStripTag = 1038;
    static constexpr int kStatusButtonTag = 1044;
    static constexpr int kOfflineDialogTag = 1039;
    static constexpr int kButtonBarTag = 10;
    static constexpr int kButtonRowTag = 2025;
    static constexpr int kProgressTag = 11111;

    // A size given for a 375-point-wide phone, scaled to the main screen's width.
    static double scaledSize(double designSize);
    // Corner 5, white title in "Helvetica-CondensedBold", red background, height s(40); the
    // width fits the title when asked, else stays.
    static void setActionButtonProperties(const std::shared_ptr<platform::ui::Button>& button, bool resizeWidth);
    using ButtonAction = std::function<void(const std::shared_ptr<platform::ui::Button>& sender)>;
    // A bar (tag 10) with a row (tag 2025) of action buttons tagged by title index, added to
    // this screen's view; natural widths, or one computed width with two-line titles.
    std::shared_ptr<platform::ui::View> createButtonViewForWidth(double width, const std::vector<std::string>& btnArray,
                                                                 ButtonAction action);
    std::shared_ptr<platform::ui::View> createButtonViewForWidthFixedWidth(double width,
                                                                           const std::vector<std::string>& btnArray,
                                                                           ButtonAction action);
    static double filterViewWidth();
    static void updateProgressBarProperties(const std::shared_ptr<platform::ui::ProgressRing>& progressView, int n);
    static void disableTableViewAutomaticDimension(const std::shared_ptr<platform::ui::TableView>& tableView);
    static int countlines(const std::shared_ptr<platform::ui::Button>& button);
    static int countlineswithframe(const std::shared_ptr<platform::ui::Button>& button, platform::ui::Rect frame);
    static int countlinesoflabel(const std::shared_ptr<platform::ui::Label>& label);
    static double calculateheightforlabel(const std::shared_ptr<platform::ui::Label>& label);
    static double calculatemaxheightforlabels(const std::vector<std::shared_ptr<platform::ui::Label>>& labels);
    static int calculatemaxlinesforlabels(const std::vector<std::shared_ptr<platform::ui::Label>>& labels);
    static double calculateheightforbutton(const std::shared_ptr<platform::ui::Button>& button);
    static double calculateheightforbuttonwithframe(const std::shared_ptr<platform::ui::Button>& button,
                                                    platform::ui::Rect btnframe);
    static double calculatemaxheightforbuttonss(const std::vector<std::shared_ptr<platform::ui::Button>>& buttons);
    // The first occurrence of the text, ignoring case, takes the font and colour.
    static void setFontColorForText(const std::string& text, const platform::ui::Font& font,
                                    const platform::ui::Color& color, platform::ui::AttributedString& mainString);
    static platform::ui::AttributedString labelAndValueAttributedText(
        const std::string& label, const std::string& value, const platform::ui::Font& labelFont,
        const platform::ui::Font& valueFont, const platform::ui::Color& labelColor,
        const platform::ui::Color& valueColor, const std::string& seperator);
    // "Version : <short version>" and, when asked and held, the environment name.
    static std::shared_ptr<platform::ui::Label> displayVersionwithy(double y, double width, double height,
                                                                    bool isappEnvrequired);
    static std::shared_ptr<platform::ui::Label> displayVersionwithy(double y, double x, double width, double height,
                                                                    bool isappEnvrequired);
    // A full-screen child of the key window's root controller, and its removal.
    static void displayContentController(const std::shared_ptr<platform::ui::ViewController>& content,
                                         const std::shared_ptr<platform::ui::ViewController>& currentViewController);
    static void hideContentController(const std::shared_ptr<platform::ui::ViewController>& content);
    // Dials the number; a missing one ("" or "N/A") is told in an alert.
    static void sendCallAction(const std::string& phoneNumber);

    // Counted busy overlay: each object counts its own adds; the window shows one overlay. View
    // work runs on the main queue in call order.
    void addLoader(bool show, bool iscancelhidden, std::function<void()> cancelRequestBlock);
    void removeLoader();
    // What a plain object's removeLoader does (its own count is always zero): the overlay goes
    // down whatever any screen's count says.
    static void takeDownLoader();
    void incrementLoaderCount();
    void decrementLoaderCount();
    void setLoaderCount(std::int64_t count);
    std::int64_t loaderCount();
    // Whether the app's busy overlay is up.
    static bool isLoaderShown();
    // The last-performed-activity card: "SegmentNo", "TaskCode", "Duration", "StartTime",
    // "EndTime"; the close action runs on a tap outside the card or on its close button.
    void addPopup(const platform::Value& popupRecord, std::function<void()> cancelRequestBlock);
    static void removePopup();
    // A one-button error card; its button closes only this card.
    void showErrorAlertPopup(const std::string& message, const std::string& title);
    static void removeAlertPopup();

    // On a later turn of the main queue: YES when the probed host can be reached and the
    // technician has not chosen offline mode (credential "appmode" "true").
    static void isNetworkAvailable(std::function<void(bool)> completion);
    // The host probed: the user default "ReachabilityHostName", else the back office's host.
    static std::string reachabilityHostName();
    // The mode strip on the window's left edge (tag 1038) and its button (tag 1044).
    void showonlinestatus();
    static void showOnlinestatusView();
    static void hideOnlinestatusView();
    void onlineStatusButtonSelected();
    void jumpToSettings();
    // The go-offline dialog (tag 1039); both actions are expected to call removeofflineAlert.
    void showOfflineAlert(std::function<void()> proceed, std::function<void()> cancelRequestBlock);
    void goofflineButtonClicked(const std::shared_ptr<platform::ui::Button>& sender);
    static void removeofflineAlert();
    const std::vector<std::shared_ptr<platform::ui::Button>>& buttonsarray() const { return buttonsarray_; }
    // Take the overlay down and tell why nothing can be done (tag 1001).
    static void featureNotAvailableInOffline();
    static void Nointernet();
    static void OfflineMessage();

    // Dates and times
public:
    // The integer kinds of dateFormat and of the operations that take a kind.
    enum DateFormatKind : int {
        DateFormatKindDateTime = 0,
        DateFormatKindDate = 1,
        DateFormatKindTime = 2,
        DateFormatKindNone = 3,
        DateFormatKindDayDateTime = 4,
        DateFormatKindDayDate = 5,
        DateFormatKindServer = 6,
        DateFormatKindServerMillis = 7,
        DateFormatKindServerZone = 8,
        DateFormatKindSlashDate = 9,
    };
    // Server texts are "yyyy-MM-dd'T'HH:mm:ss" in UTC with the POSIX locale. The employee's
    // zone is a fixed offset in seconds, no daylight saving: employee text to UTC subtracts the
    // employee record's "TimeZoneOffset", UTC to employee text adds the user default
    // "emp_TimeZoneOffset". Settings and offsets are read on every call.
    // The kind's fixed pattern; "" for 3 and any kind outside 0-9.
    static std::string dateFormat(int kind);
    // Company setting "DisplayDateTimeFormat" missing, empty or containing "12".
    static bool is12HrsTimeFormat();
    // The display pattern: the company's "DateFormat" (else the fallback), with "EEE, " in front
    // and " | " plus the time pattern after as asked; `exist` gives the kind's fixed pattern.
    static std::string getDateFormatter(const std::string& fallback, bool isTimeRequire, bool isDayRequire,
                                        bool exist, int type);
    // 0 display date-time, 1 display date, any other kind display time.
    static std::string getDisplayDateFormatFromInputFormat(int kind);
    // "en_US" with the 12-hour choice, "en_GB" with 24 hours, so the wheel shows that style.
    static void setDatepickerLocale(const std::shared_ptr<platform::ui::DatePicker>& picker);
    static void setDatepickerMinuteInterval(const std::shared_ptr<platform::ui::DatePicker>& picker);
    // The employee record's "TimeZoneOffset"; 0 when missing.
    static double employeeTimeZoneOffset();
    // The user default "emp_TimeZoneOffset"; the record's value while no copy is stored.
    static double storedEmployeeTimeZoneOffset();

    static platform::Date addEmployeeZoneOffset(platform::Date date);
    static platform::Date getdisplaydatefromstring(platform::Date date);
    // UTC text (empty input pattern: the server format) to employee text; "" when unreadable.
    static std::string utcdatestrToEmpDatestr(const std::string& text, const std::string& inputformat,
                                              const std::string& outputformat);
    static std::string utcdatestrToEmpDayAndDatestr1(const std::string& text);
    // The text's own zone designator decides the instant.
    static std::string SignoffutcdatestrToEmpDayAndDatestr1(const std::string& text);
    static std::string SignoffutcdatestrToEmpDayAndDatestr2(const std::string& text);

    // Employee text in the server format (a date passes unchanged) to the instant, seconds dropped.
    static std::optional<platform::Date> getUTCdatefromstring(const platform::Value& text);
    // The server format read in the named zone, moved back to the start of its minute.
    static std::optional<platform::Date> datefromstring1(const std::string& text, const std::string& zone);
    // The instant an employee calendar day ("dd-MMM-yyyy") begins.
    static std::optional<platform::Date> datefromstringwithTimeZone(const std::string& text);
    static std::optional<platform::Date> utcdateByRemovingEmpDatestr(const std::string& text, int inputformat,
                                                                     int outputformat);
    static std::string utcdatestrByRemovingEmpDatestr(const std::string& text, int inputformat, int outputformat);

    // Fixed formats in UTC, no shift.
    static std::optional<platform::Date> datefromstring(const std::string& text);
    static std::optional<platform::Date> convertUTCDateStrToDate(const platform::Value& text);
    static std::string datetostring(platform::Date date);
    // Kind 0 text to the server format, same wall clock; "" when unreadable.
    static std::string utcDateTimeDisplayToStringDateTime(const std::string& text);

    // Fixed and display formats in the device's zone, no shift.
    static std::optional<platform::Date> stringtodatewithoututc(const platform::Value& text);
    static std::string datetostringwithoututc(platform::Date date);
    static std::optional<platform::Date> dateFromString(const std::string& text, int inputFormat);
    static std::string stringFromDate(platform::Date date, int outputFormat);
    static std::optional<platform::Date> onlyDateFromDate(platform::Date date);
    static std::optional<platform::Date> stringtodate1(const std::string& text);
    static std::optional<std::string> stringtodatestring1(const std::string& text);
    static std::optional<std::string> stringtodatestring6(const std::string& text);
    static std::optional<std::string> stringtodatestring2(const std::string& text);
    static std::optional<std::string> stringtodatestring3(const std::string& text);
    static std::optional<std::string> stringtodatetimestring1(const std::string& text);
    static std::optional<std::string> stringtotimestring(const std::string& text);
    static std::optional<std::string> displayTimeStrFromDateTimeString(const std::string& text);
    static std::string displayDateFromDate(platform::Date date, int outputFormat);
    static std::optional<platform::Date> dateFromDisplayDate(const std::string& text, int inputFormat);

    // The date locale of a "CultureID": "2" fr-CA, "3" and "4" de-DE, "5" ja-JP, else en-US.
    static std::string cultureLocaleIdentifier(const std::string& cultureId);
    // The kind's fixed text shown as the display date in the employee culture's language.
    static std::optional<std::string> getDisplayStringFromDateString(const std::string& text, int outputFormat);
    // The same, always in English.
    static std::optional<std::string> getDisplayStringFromDateString2(const std::string& text, int outputFormat);

    static std::string getCurrentUTCDateTimeString();
    static std::string getCurrentUTCDateTimeStringWithMilliSeconds();
    static std::string getCurrentUTCDateTimesignoffreport();
    // The employee's wall clock now, seconds "00".
    static std::string getCurrentDateTimeFromString();
    static platform::Date getCurrentDateTime();
    static platform::Date getCurrentDateTimeWithSecondTime();
    // Now to the whole second.
    static platform::Date getCurrentDate();
    // Today as "ddMMyyyy" in the device's locale and zone.
    static std::string getCurrentDates();

    static platform::Date removesecondsfromdate(platform::Date date);
    // Hours as "%.02f" ("0" when not positive) from a start to an end (server-format UTC text or
    // date each; null end is now); the employee's offset is added to the end only.
    static std::string getTimeSpentwithStartTime(const platform::Value& start,
                                                 const platform::Value& end = platform::Value());
    static std::string getTimeSpentWithoutEmployeeZoneOffset(const platform::Value& start,
                                                             const platform::Value& end);
    // Calendar days in the device's zone.
    static platform::Date addDays(int days, platform::Date date);
    static platform::Date minusDays(int days, platform::Date date);
    // YES when the first is the same instant or later.
    static bool dateComparision(platform::Date date1, platform::Date date2);

    // Employee language and time zone
    // The app language of a "CultureID": "2" fr-CA, "4" ja, "5" es-MX, any other English.
    static std::string languageCodeFromCultureId(const std::string& cultureId);
    // Selects the culture's language bundle and the map services' language.
    static void changeAppLanguageToCultureId(const std::string& cultureId);
    // Back to the device-derived language.
    static void resetAppLanguage();
    // Publishes the signed-in employee's offset and date formats to the extension; nothing
    // without an employee record.
    static void updateDateTimeZone();
    // The three published values as empty texts.
    static void resetDateTimeZone();

    // Text, number and input helpers
    // Only the space character is trimmed; tabs and line breaks at the ends stay.
    static std::string stringByRemovingLeadingAndTrailingWhiteSpaces(const std::string& text);
    // Runs of spaces as one, then blanks and line breaks trimmed at both ends.
    static std::string removeAllSpacesWithSingleSpace(const std::string& text);
    // Lines of 64 characters joined by CR LF; "" for no data.
    static std::string base64StringFromData(const std::optional<platform::Value::Bytes>& data);
    // The text as a URL, percent-encoding what a URL may not hold when it does not read as one;
    // nothing for an empty text.
    static std::optional<std::string> URLEncodedValue(const std::string& text);
    // "%0.2f" of the text's number ("" counts as 0).
    static std::string roundedDecimalValue(const std::string& text);
    // Keystroke checks: the text the field would hold; an empty text always passes.
    static bool qtyValidation(const std::string& text);
    static bool digitValidation(const std::string& text, std::size_t textLimit);
    static bool decimalValidation(const std::string& text, std::size_t allowedDigits, std::size_t decimals);
    static std::int64_t secondsFromHrs(const std::string& hours);
    static std::int64_t secondsFromMinsStr(const std::string& minutes);
    static std::int64_t secondsFromHrs(const std::string& hours, const std::string& minutes);
    // Decimal hours as "%.2f".
    static std::string hrsFromTime(const std::string& hours, const std::string& minutes);
    // Decimal hours as "HH h MM m" with the localised unit letters.
    static std::string hrsMinsSecsText(const std::string& decimalHours);
    // The same with the unit letters styled; "--" in that style for an empty text.
    static platform::ui::AttributedString hrsMinsSecsAttributedText(const std::string& decimalHours);
    // Both dates strictly after the back office's 1970 placeholder.
    static bool isAssignedOrderUsingDate(std::optional<platform::Date> estStartDate,
                                         std::optional<platform::Date> estEndDate);
    static bool isOpenOrder(const std::string& status);
    static bool isOldOrder(const std::string& flag);
    static platform::Value::List copyArray(const platform::Value& array);
    // Latest first by the server-format date under the key (with or without milliseconds);
    // records without a readable date last.
    static void sortArrayByDate(platform::Value::List& records, const std::string& key);
    static platform::Value::List getSortedList(const platform::Value::List& records, const std::string& key);
    // One record from the parser's one-key records; the later of a repeated key wins. A lone
    // record counts as a list of one.
    static platform::Value createdictionarywithdata(const platform::Value& records);
    // One-key records in key order; nested groups flattened the same way; an empty list
    // (and a trace) for a value that is neither text nor nested record.
    static platform::Value createonelevelarraywithdict(const platform::Value& record);
    // Room for the keyboard below the content, and the active field scrolled into view.
    static void scrollToUp(platform::ui::ScrollView& scrollView, platform::ui::Rect activeFieldFrame,
                           const platform::Notification& keyboardNotification);
    static void scrollToBottom(platform::ui::ScrollView& scrollView);
    // Focuses the view of this screen that has the button's tag.
    void txtbuttonclicked(const std::shared_ptr<platform::ui::View>& button);
    static platform::ui::Size getnewsizewithwidth(double width, double height);

    // Company settings and shared checks
    // Setting "ShowStopButton" (missing: YES), else whether the employee is non-service.
    static bool showStopButton();
    static bool isNonServiceEmployee();
    // Only the exact text "true" counts.
    static bool isHideCompletedOrders();
    static bool isHideTravelMap();
    static bool isHideWorksiteMap();
    static bool isHideEquipmentMap();
    // "SendLaborData" on, for general labor (-1) and segments (> 0).
    static bool isAllowedToShowLaborDetails(const std::string& segmentId);
    // From the stored settings of the signed-in company.
    static bool isAllowSOCreation();
    static bool allowStartStopFromOtherServiceCenter(const std::string& serviceCenter);
    static bool isAllowToUpdateSegmentText(const platform::Value& order);
    // "" for no text or blanks only, else the text unchanged.
    static std::string getValueForDictKey(const std::optional<std::string>& text);
    static bool isValidHrs(const std::string& hours);
    static bool isValidMinutes(const std::string& minutes);
    static std::string boolStringFromBoolInteger(bool value);
    static float travelDistanceValue(float metres);
    static std::string travelDistanceSuffix();
    // May answer on a later turn when the person has not decided yet.
    static void isAllowedCameraAccess(std::function<void(bool)> completion);
    // NO only the very first time.
    static bool isAppAlreadyLaunchedOnce();
    // "" when the names would lead outside the documents folder.
    static std::string pathForSignOffReportFile(const std::string& fileName, const std::string& so,
                                                const std::string& sos);
    // AES-128-ECB with PKCS#7 as Base64; nothing when it fails (a wrong key, bad input).
    static std::optional<std::string> encryptForKey(std::string_view key, std::string_view text);
    static std::optional<std::string> decryptForKey(std::string_view key, std::string_view base64);
    // Hands the company's map key ("APIKeyiOS") to the map services once settings are held.
    static void initGoogleMapAPI();

    // Analytics
    // "screen_view" and "<screen>View".
    static void logScreenViewEvent(const std::string& screenName, const std::string& className);
    static void logCustomEvent(const std::string& eventName, const std::string& screenName,
                               const std::string& className);

    // Forms bridge
    // An absent or empty value becomes "All", "0" or "" in turn; any other text is kept.
    static std::string defaultToAllValue(const platform::Value& value);
    static std::string defaultToZeroValue(const platform::Value& value);
    static std::string defaultToEmptyValue(const platform::Value& value);
    // The forms language of a "CultureID": "1" en-US, "2" fr-CA, "3" de-DE, "4" ja-JP,
    // "5" es-MX, any other en-US.
    static std::string formsLanguageCode(const std::string& cultureId);
    // "ClientId", "ClientSecretKey", "TenantCode" from the signed-in company's settings.
    static platform::Value formsAuthenticationParameters();
    // Configures the forms framework for an order record or a forms push, as soon as the online
    // test has answered; with `loadLib` also presents its first screen on this screen's stack.
    // The completion hears YES once the configuration is handed over.
    void loadFormLibrary(const platform::Value& orderContext, bool loadLib, bool isFromPush,
                         const platform::Value& pushData,
                         const std::shared_ptr<platform::ui::NavigationController>& navigationController,
                         std::function<void(bool)> completion);
    void loadQuilletFrameworkRootViewControllerWithNavigation(
        const std::shared_ptr<platform::ui::NavigationController>& navigationController,
        const std::shared_ptr<quillet::FormRepositoryConfiguration>& formRepositoryConfig);
    // At sign-in: authenticates with the forms service and, with `authenticateAndSync`,
    // refreshes its texts; no screen is shown. The navigation controller is not used.
    void createInstanceOfTessaly(bool authenticateAndSync,
                                 const std::shared_ptr<platform::ui::NavigationController>& navigationController);
    // What the forms framework asks of the screen that opened it.
    void showHideSideMenuWithShow(bool show);
    void enableOrDisableMenuGestureWithEnable(bool enable);
    void logCustomEventWithEventName(const std::string& eventName, const std::string& screenName,
                                     const std::string& screenClass);
    void setFirebaseScreenNameWithScreenName(const std::string& screenName, const std::string& screenClass);

private:
    void becomeFormsDelegate();

    // Bell counter: the number lives in the application delegate so every screen shows the same.
public:
    // One up or down, locally; no lower bound, the stored offline value is left alone.
    void updatebellcounter(bool increment);
    // The sum of the two parts when documents are staged; "UpdateBellCount" in any case.
    void updatebellcounterlocally();
    // From the back office, or from the user default "bellcounter" when offline.
    void updatebellcounter();
    void updateBellUI();
    // Both parts for the document screens; neither stored nor announced, the side menu redrawn.
    void runUpdateBellNotificationCount(const std::string& serviceCenter);
    void updatetheBellUI();
    static std::shared_ptr<platform::ui::BadgeView> badgeView(std::int64_t value, bool autoFrame);
    static void updateBellCountForView(const std::shared_ptr<platform::ui::BadgeView>& badgeView, std::int64_t count);
    // Hands the refresh to the end of every synchronisation run, keeping the other services.
    static void installBellCounterService();

    // App log files, device name and upload result notice
    // The text between two lines of 114 "=" on the console.
    static void logText(const std::string& text);
    // Entries ("\n<114 =>\n<employee wall clock>:<text>\n") appended on the serial log queue in
    // posting order, to Documents/Logs/log_<ddMMyyyy>.txt of the day the entry is written, or
    // to Documents/Data/DocumentLog.txt; an empty text does nothing. Failures only reach the
    // console.
    static void addLog(const std::string& text);
    static void addNewDocumentLog(const std::string& text);
    // Appends to Documents/<component>/<file name>, creating the folder; names that would
    // lead outside the documents folder are refused.
    static void writeToLogFile(const std::string& text, const std::string& fileName,
                               const std::string& pathComponent);
    // One per process, labelled with the app's bundle identifier.
    static const std::shared_ptr<platform::DispatchQueue>& serialQueue();
    // The model name of the running machine's identifier.
    static std::string deviceName();
    // The model table's name for a hardware identifier; an unknown identifier as it is.
    static std::string mapToDevice(const std::string& identifier);
    // The result of a finished batch of media uploads, from the app's batch counters.
    static std::string getUploadNotificationMessage();
    // Schedules the notice ("uploadSuccessIdentifier", 2 s), resets the counters at once and
    // traces the notification center's answer.
    static void showLocalNotificationWithMessage();

    // Order summary views
public:
    // Tags hosts look the summary's controls up by.
    static constexpr int kOrderActionBadgeTag = 1017;
    static constexpr int kAddSegmentButtonTag = 2037;
    static constexpr int kDownloadOfflineButtonTag = 2044;
    static constexpr int kReleaseAssignButtonTag = 2042;
    // One order segment as a read-only summary framed (0, 0, screen width, height); a new view
    // at every call. The add-segment and download buttons exist only for the order details.
    std::shared_ptr<platform::ui::View> serviceOrderView(const platform::Value& order, bool withBottomSeperator,
                                                         bool isOrderDetails);
    // The row of an order whose release or assignment failed: the summary's geometry with the
    // header items and dates kept out of sight, and a release/assign button (disabled; the list
    // enables it) in place of the customer machine line. isOrderDetails has no effect.
    std::shared_ptr<platform::ui::View> AssignedReleaseFailedServiceOrderView(const platform::Value& order,
                                                                              bool withBottomSeperator,
                                                                              bool isOrderDetails);
    // Every part between the separators in order, empty ones included; nothing for no text.
    static std::optional<std::vector<std::string>> getComponentSeparatedbyPipe(std::optional<std::string_view> text);
    static std::optional<std::vector<std::string>> getComponentSeparatedbyCaret(std::optional<std::string_view> text);
    static std::optional<std::vector<std::string>> getComponentSeparatedbyComma(std::optional<std::string_view> text);
    // Splits at "_".
    static std::optional<std::vector<std::string>> getComponentSeparatedbyDash(std::optional<std::string_view> text);

private:
    static std::shared_ptr<platform::ui::View> buildOrderSummary(const platform::Value& order, bool withBottomSeperator,
                                                                 bool isOrderDetails, bool releaseFailedRow);
    // Adds the release/assign button to the band at `top`; answers the band's next top.
    static double addReleaseAssignButton(const platform::Value& order, platform::ui::View& band, double top);

    // Shared work-flow operations
public:
    // The end of the last task or activity (UTC server text), else now in UTC.
    static std::string timeForTaskActivityStart();
    // The employee's wall clock of a UTC server text, seconds zero, in the server format.
    static std::string timeForTaskActivityStartWithEmployeeLocalZone(const std::string& utcText);
    // Remembers the UTC text as the start of the next activity, written at once.
    static void updateEndTimeForTask(const std::string& utcText);
    // The card of the task just ended (from the running segment's "Task"), unless it was a
    // meal break; the card's close action removes it.
    void callLastPerformedActivity(const std::string& startTime);
    // The clock-in journal row of a company switch: "true" marks it sent (a clock-out then
    // removes the stored clock-in row), "false" leaves it for the synchronisation run.
    static void clockoutclockindatastorewithdict(const platform::Value& employee, const std::string& flag,
                                                 const std::string& method);
    // The entries of the order and segment get the action (and the matching status) and count
    // into the app's bell counter; the list, changed in place, becomes the app's order list.
    static void updateordersArraywithserviceNo(const std::string& serviceNo, const std::string& serviceSegment,
                                               const std::string& action, platform::Value::List& orders);
    // The entries of the order and segment get the value under the key; the list, changed in
    // place, becomes the app's order list.
    static void updateordersArraywithserviceNo(const std::string& serviceNo, const std::string& serviceSegment,
                                               const platform::Value& count, const std::string& key,
                                               platform::Value::List& orders);
    using LaborCompletion = std::function<void(const platform::Value& laborDetails)>;
    // The labor-details form in a form sheet of its own, presented from `presenter`; nothing
    // without a presenter. The completion runs when the technician submits.
    void showLaborDetails(const std::shared_ptr<platform::ui::ViewController>& presenter, const std::string& startTime,
                          const std::string& endTime, bool readonly, const platform::Value& laborInfo,
                          LaborCompletion completion);
    // Back to the first-run state: stored objects, credentials, user defaults, timers, language,
    // tokens and forms data. The completion hears NO when the store could not be wiped.
    using AlertDelegate::clearData;
    void clearData(std::function<void(bool)> completion);
    // Online only: the settings of every company, stored for the offline tests.
    void getCompanySettingsWebService();
    // The environment code: from the back office online, from the stored settings offline.
    void FetchEnv();

    // Image and file helpers. Folder components and file names may come from a server: they
    // are joined below the documents folder only when they stay inside it; otherwise the path
    // is "" and nothing is read or written.
public:
    // Documents/<component>; creates nothing.
    static std::string applicationDocumentsDirectory(const std::string& pathComponent);
    // applicationDocumentsDirectory(component)/<last path component of the name>.
    static std::string pathForFile(const std::string& fileName, const std::string& pathComponent);
    // Documents/Data/<so>/<sos>/<kind>: "Images" for "images", "Videos" for "videos", "Others"
    // for "", the type itself otherwise.
    static std::string filePathForFileType(const std::string& fileType, const std::string& so, const std::string& sos);
    // Deletes the file if it exists; the outcome reaches the console only.
    static void removeLocalFileAtPath(const std::string& path);
    // Fetches the URL and, on a 2xx reply with a body, writes it off the main queue as the
    // named file in applicationDocumentsDirectory(component), replacing an older copy. Any
    // failure leaves the folder as it was.
    void downloadPDFFromURL(const std::string& url, const std::string& fileName, const std::string& pathComponent);
    // "<model>_<EmployeeNo>_<ddMMyyyy_HHmmssSSS UTC>.<ext>", or without the model part when empty.
    static std::string generatefilenameWithExtensionModelNo(const std::string& extension, const std::string& modelNo);
    // "<prefix>_<EmployeeName>_<EmployeeNo>_<ddMMyyyy_HHmmssSSS UTC>.<ext>".
    static std::string generatefilenameWithExtension(const std::string& extension, const std::string& prefixText);
    // IMG_7.jpg -> IMG_7_lasso.jpg
    static std::string createLassoFileName(const std::string& fileName);

    // None changes its input; no image, or one that cannot be decoded, gives no result.
    static std::optional<platform::ui::Image> generateImageWithText(const std::string& text,
                                                                    const std::optional<platform::ui::Image>& image);
    // Upright, at most 3000 pixels on the longer side, scale 1.
    static std::optional<platform::ui::Image> scaleAndRotateImage(const std::optional<platform::ui::Image>& image);
    // The bitmap redrawn upright, each side times `scale`; no image when it cannot be drawn.
    static std::optional<platform::ui::Image> uprightImage(const platform::ui::Image& bitmap, double scale);
    static std::optional<platform::ui::Image> imageWithImage(const std::optional<platform::ui::Image>& image,
                                                             platform::ui::Size newSize);
    static std::optional<platform::ui::Image> rescaleImage(const std::optional<platform::ui::Image>& image,
                                                           double scaleFactor, double minResolutionEdge);
    static std::optional<platform::ui::Image> rescaleImage(const std::optional<platform::ui::Image>& image,
                                                           platform::ui::Size newSize);
    // The file's picture, upright, its longer side at most the larger side of `maxSize` times
    // the screen scale, decoded at a reduced DCT scale where the file allows it.
    static std::optional<platform::ui::Image> resizeImageToMaxSize(platform::ui::Size maxSize,
                                                                   const std::string& imagePath);
    // JPEG (quality 0.8) of the image reduced to fit 200 x 250.
    static std::optional<platform::Value::Bytes> getCompressedImageData(const std::optional<platform::ui::Image>& image);
    static std::optional<platform::Value::Bytes> compressImage(const platform::ui::Image& image);
    // The image's shape filled with the colour. A named image without pixels comes back as it is.
    static std::optional<platform::ui::Image> imageWithColor(const std::optional<platform::ui::Image>& image,
                                                             const platform::ui::Color& color);
    // One dashed line along the top edge, at scale 2.
    static platform::ui::Image dashedLineImage(double lineWidth, const std::optional<platform::ui::Color>& lineColor,
                                               double imageWidth, double imageHeight);
    // The frame at time value 25 of the track's timescale, untransformed.
    static std::optional<platform::ui::Image> imageFromVideoFilePath(const std::string& filePath);
    // Returns at once; the frame at 1 s, within `size`, rotated as the track says, is handed to
    // the completion on the global queue (no image when none can be taken). Local files only.
    static void imageFromVideoURL(const std::string& url, platform::ui::Size size,
                                  std::function<void(std::optional<platform::ui::Image>)> completion);

    // --- Side menu header photo ---
    // The image drawn into the view's bounds (one pixel a point), clipped to a rounded
    // rectangle; no image when it cannot be decoded or the view has no area.
    static std::optional<platform::ui::Image> getRoundedRectImageFromImage(
        const std::optional<platform::ui::Image>& image, const std::shared_ptr<platform::ui::View>& referenceView,
        float cornerRadius);
};

}  // namespace corvanta
