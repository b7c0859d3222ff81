#include "app/core/support/DiagnosisVC.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Brindle/BrindleConfiguration.h"
#include "Brindle/BrindleManager.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "QuilletFramework/FormManager.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/StoreCopy.h"
#include "app/core/support/ErrorTypeCell.h"
#include "app/core/support/LocalizeManager.h"
#include "app/core/support/MailHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Bundle.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "platform/device/DeviceFacts.h"
#include "platform/device/Geocoder.h"
#include "platform/device/LocationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Storyboard.h"
#include "platform/zip/ZipArchive.h"

namespace corvanta {

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::Value;

namespace {

constexpr const char* kClassName = "DiagnosisVC";
constexpr const char* kHideKeyboardNotification = "HideKeyboardinParts";

std::string text(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }
double s(double x) { return Common::scaledSize(x); }

const char* const kErrorTypeKeys[] = {"errorcode0", "TryAgain", "ZVKServiceDown", "GenericBDEError",
                                      "errorcode1", "errorcode2", "somethingelse"};

// The speed-test screen's texts: each key's own text but for the two that name another key.
brindle::BrindleConfiguration::Texts speedTestTexts() {
    static const char* const sameKey[] = {
        "DownloadMbps", "UploadMbps", "Download", "Upload", "Server", "Location", "Carrier", "Mbps",
        "GatheringDiagnosticInformation", "SendReportToHalvex", "ReadyToCollectDiagnosticInformation", "TestAgain",
        "CancelTest", "GO", "OK", "serverNetworkTestFailedAlert", "TestNetworkSpeedNavTitle", "LoadingTitle",
        "NetworkTestFailed", "TestCompleted", "ReportGenerated", "AdditionalDiagnosticInformation"};
    brindle::BrindleConfiguration::Texts texts;
    for (const char* key : sameKey) texts[key] = text(key);
    texts["NoInternetTitle"] = text("ATNoInternet");
    texts["NoInternetMessage"] = text("AMNoInternet");
    return texts;
}

bool isSignedIn() {
    auto flag = CoreDataHelper::getsettingforLogin();
    return flag && Value(*flag).boolValue();
}

std::string orNull(const std::optional<std::string>& value) { return value ? *value : "(null)"; }

std::string pixels(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.f", value);
    return buf;
}

std::string employeeText(const char* key) {
    const auto& emp = AppDelegate::shared()->emp;
    return emp ? emp->text(key) : std::string();
}

std::optional<std::string> employeeValue(const char* key) {
    const auto& emp = AppDelegate::shared()->emp;
    if (!emp) return std::nullopt;
    auto it = emp->dict().find(key);
    if (it == emp->dict().end() || it->second.isNull()) return std::nullopt;
    return it->second.stringValue();
}

std::string companySetting(const char* key) {
    const auto& settings = AppDelegate::shared()->settings;
    return settings ? settings->text(key) : std::string();
}

Value attachment(Value::Bytes data, const std::string& mimeType, const std::string& fileName) {
    return Value::dictionary(
        {{"data", Value(std::move(data))}, {"mimetype", Value(mimeType)}, {"filename", Value(fileName)}});
}

void removeFileIfPresent(const fs::path& file) {
    if (!platform::FileManager::fileExists(file)) return;
    if (auto removed = platform::FileManager::removeItem(file); !removed)
        platform::debugLog("Could not delete file -:" + removed.error().localizedDescription());
}

}  // namespace

// The screen's layout: the list, the comment and the button bar inside a scroll view.
class DiagnosisScene {
public:
    static std::shared_ptr<ui::ViewController> build(ui::SceneBuilder& b) {
        auto vc = DiagnosisVC::create();
        const ui::Rect screen = ui::Screen::bounds();
        const double w = screen.width();
        auto root = ui::View::create(screen);
        auto scroll = b.outlet("scrollView", ui::ScrollView::create({0, 0, w, screen.height()}));
        auto container = b.outlet("containerView", ui::View::create({0, 0, w, screen.height()}));
        auto heading = b.outlet("errorType", ui::Label::create({16, 8, w - 32, 30}));
        auto table = b.outlet("tblView", ui::TableView::create({0, 40, w, 7 * 44}));
        auto comments = b.outlet("optionalComments", ui::Label::create({16, 360, w - 32, 30}));
        auto comment = b.outlet("txtCommet", ui::TextView::create({16, 394, w - 32, 100}));
        auto bar = ui::View::create({0, 510, w, 35});
        auto sendButton = b.outlet("btnSend", ui::Button::create(ui::Button::Type::Custom, {w / 2 + 8, 0, w / 2 - 24, 35}));
        auto cancelButton = b.outlet("btnCancel", ui::Button::create(ui::Button::Type::Custom, {16, 0, w / 2 - 24, 35}));
        auto testButton = b.outlet("testbtn", ui::Button::create(ui::Button::Type::Custom, {0, 0, 0, 0}));
        testButton->setHidden(true);
        bar->addSubview(cancelButton);
        bar->addSubview(sendButton);
        for (const auto& v : std::vector<std::shared_ptr<ui::View>>{heading, table, comments, comment, bar, testButton})
            container->addSubview(v);
        scroll->addSubview(container);
        root->addSubview(scroll);
        b.setView(root);
        b.action(sendButton, ui::ControlEvent::TouchUpInside, &DiagnosisVC::send);
        b.action(cancelButton, ui::ControlEvent::TouchUpInside, &DiagnosisVC::cancel);

        vc->tblView_ = table;
        vc->txtCommet_ = comment;
        vc->btnSend_ = sendButton;
        vc->btnCancel_ = cancelButton;
        vc->testbtn_ = testButton;
        vc->errorType_ = heading;
        vc->optionalComments_ = comments;
        vc->scrollView_ = scroll;
        vc->containerView_ = container;
        vc->buttonViewheightlayoutConstraint_ =
            ui::LayoutConstraint::create(bar, ui::LayoutConstraint::Attribute::Height,
                                         ui::LayoutConstraint::Relation::Equal, nullptr,
                                         ui::LayoutConstraint::Attribute::NotAnAttribute, 1.0, 35);
        return vc;
    }
};

std::shared_ptr<DiagnosisVC> DiagnosisVC::create() { return std::make_shared<DiagnosisVC>(); }

void DiagnosisVC::registerScene() {
    ui::Storyboard::registerScene(kStoryboard, kSceneIdentifier, [](ui::SceneBuilder& b) { return DiagnosisScene::build(b); });
}

void DiagnosisVC::openDiagnostics(const std::shared_ptr<ui::NavigationController>& navigationController,
                                  std::function<void()> pushed) {
    std::weak_ptr<ui::NavigationController> weak = navigationController;
    Common::isNetworkAvailable([weak, pushed = std::move(pushed)](bool online) {
        if (!online) {
            Common::Nointernet();
            return;
        }
        auto nav = weak.lock();
        if (!nav) return;
        if (!ui::Storyboard::hasScene(kStoryboard, kSceneIdentifier)) registerScene();
        nav->pushViewController(ui::Storyboard::named(kStoryboard).instantiate(kSceneIdentifier), true);
        if (pushed) pushed();
    });
}

std::vector<std::string> DiagnosisVC::reportRecipients(const char* key) {
    std::vector<std::string> out;
    auto add = [&out](std::string address) {
        const auto first = address.find_first_not_of(" \t\r\n");
        const auto last = address.find_last_not_of(" \t\r\n");
        if (first == std::string::npos) return;
        out.push_back(address.substr(first, last - first + 1));
    };
    const Value value = platform::UserDefaults::standard()->object(key);
    if (const auto* list = value.listPtr()) {
        for (const auto& item : *list)
            if (item.isString()) add(item.stringValue());
    } else if (value.isString()) {
        std::string current;
        for (char c : value.stringValue()) {
            if (c == ',' || c == ';') {
                add(current);
                current.clear();
            } else {
                current += c;
            }
        }
        add(current);
    }
    return out;
}

std::string DiagnosisVC::placeholderText() { return text("placeholdererrordetailcomments"); }

DiagnosisVC::~DiagnosisVC() { platform::NotificationCenter::defaultCenter().removeObservers(this); }

void DiagnosisVC::journeyEvent(const std::string& event) const {
    brindle::BrindleLogManager::shared()->logUserEvent(event, employeeText("EmployeeNo"), employeeText("EmployeeName"));
}

// ---- set-up and appearance

void DiagnosisVC::viewDidLoad() {
    Common::viewDidLoad();
    addObserers();
    if (auto nav = navigationController()) nav->setBarTintColor(ui::Color::rgb255(211, 211, 211));
    view()->setBackgroundColor(ui::Color::whiteColor());

    errorTypes_.clear();
    for (const char* key : kErrorTypeKeys) errorTypes_.push_back(text(key));

    auto self = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    if (auto field = txtCommet()) {
        field->setBackgroundColor(ui::Color::rgb255(231, 231, 231));
        field->setKeyboardType(ui::KeyboardType::ASCIICapable);
        field->setDelegate(std::static_pointer_cast<ui::TextViewDelegate>(self));
        field->setTintColor(ui::Color::blue());
        field->setCornerRadius(5);
        field->setFont(ui::Font::named("HelveticaNeueLTCom-Roman", s(14)));
        field->setTextColor(ui::Color::rgb255(90, 90, 90));
        field->setText(placeholderText());
    }
    auto styleHeading = [](const std::shared_ptr<ui::Label>& label, const std::string& value) {
        if (!label) return;
        label->setText(value);
        label->setBackgroundColor(ui::Color::whiteColor());
        label->setTextColor(ui::Color::black());
        label->setFont(ui::Font::named("Helvetica-CondensedBold", s(18)));
        label->setNumberOfLines(0);
    };
    styleHeading(errorType(), text("selecterrortype"));
    styleHeading(optionalComments(), text("Comments") + ":");

    selectListError_.clear();
    errorString_.clear();
    keyboardControls_ = ui::KeyboardControls::create({txtCommet()});
    keyboardControls_->setDelegate(std::static_pointer_cast<ui::KeyboardControlsDelegate>(self));

    isCommentTextValid_ = true;
    enableSendButton(false);

    if (auto table = tblView()) {
        table->registerClass(ErrorTypeCell::kReuseIdentifier, [] {
            auto cell = std::make_shared<ErrorTypeCell>(ui::TableViewCellStyle::Default, ErrorTypeCell::kReuseIdentifier);
            cell->awakeFromNib();
            return cell;
        });
        table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
        table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
        table->setTableFooterView(ui::View::create());
        table->reloadData();
    }
    if (auto scroll = scrollView()) scroll->setScrollDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));

    buttonViewheightlayoutConstraint_->setConstant(s(35));
    auto styleButton = [](const std::shared_ptr<ui::Button>& button, const std::string& title) {
        if (!button) return;
        button->setTitle(title);
        Common::setActionButtonProperties(button, false);
        button->titleLabel().setNumberOfLines(2);
        button->titleLabel().setLineBreakMode(ui::LineBreakMode::ByTruncatingTail);
    };
    styleButton(btnSend(), text("continue"));
    styleButton(btnCancel(), text("Cancel"));
    if ((btnSend() && countlines(btnSend()) > 1) || (btnCancel() && countlines(btnCancel()) > 1))
        buttonViewheightlayoutConstraint_->setConstant(2 * s(35));

    getCurrentLocation();
}

void DiagnosisVC::viewWillAppear(bool animated) {
    Common::viewWillAppear(animated);
    addNavwithBack(false, false, false);
    setTitle(text("collectdiagnosis"));
    journeyEvent("Collect Diagnostics screen");
    if (!isSignedIn()) {
        if (auto container = menuContainerViewController()) container->setPanMode(ui::SideMenuPanMode::None);
    }
    brindle::BrindleConfiguration::sharedInstance()->setShowMenuButton(false);
}

void DiagnosisVC::viewDidAppear(bool animated) {
    Common::viewDidAppear(animated);
    Common::logScreenViewEvent(kScreenName, kClassName);
}

void DiagnosisVC::viewWillDisappear(bool animated) {
    Common::viewWillDisappear(animated);
    brindle::BrindleConfiguration::sharedInstance()->setShowMenuButton(true);
}

void DiagnosisVC::addObserers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    std::weak_ptr<void> owner = weak;
    center.addObserver(owner, ui::Keyboard::kWillShowNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillShow(n);
    });
    center.addObserver(owner, ui::Keyboard::kWillHideNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->keyboardWillBeHidden(n);
    });
    center.addObserver(owner, kHideKeyboardNotification, [weak](const platform::Notification& n) {
        if (auto self = weak.lock()) self->HideKeyboardPressed(n);
    });
}

// ---- location

void DiagnosisVC::getCurrentLocation() {
    // The last known fix is all the screen wants: updates stop at once.
    auto service = platform::device::LocationService::shared();
    service->startUpdatingLocation({[](const std::vector<platform::device::Location>&) {},
                                    [](const platform::Error&) {}});
    const std::optional<platform::device::Location> location = service->lastLocation();
    platform::debugLog("Current location: latitude " + std::to_string(location ? location->latitude : 0.0) +
                       ", longitude " + std::to_string(location ? location->longitude : 0.0));
    service->stopUpdatingLocation();

    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    platform::device::Geocoder::create()->reverseGeocodeLocation(
        location, [weak](const std::vector<platform::device::Placemark>& placemarks,
                         const std::optional<platform::Error>& error) {
            auto self = weak.lock();
            if (!self) return;
            if (error) {
                platform::debugLog("Geocode failed with error: " + error->localizedDescription());
                return;
            }
            if (placemarks.empty()) return;
            self->country_ = placemarks.front().country;
            self->city_ = placemarks.front().locality;
        });
}

// ---- choosing the type and enabling Send

bool DiagnosisVC::commentPasses() const {
    auto field = txtCommet();
    return field && !field->text().empty() && field->text() != placeholderText();
}

void DiagnosisVC::enableSendButton(bool enable) {
    auto button = btnSend();
    if (!button) return;
    const bool on = enable && isCommentTextValid_;
    button->setUserInteractionEnabled(on);
    button->setAlpha(on ? 1.0 : 0.6);
}

void DiagnosisVC::setRadio(ui::IndexPath path, bool selected) {
    auto table = tblView();
    if (!table) return;
    auto cell = std::dynamic_pointer_cast<ErrorTypeCell>(table->cellForRow(path));
    if (!cell || !cell->btnSelectUnselect()) return;
    cell->btnSelectUnselect()->setImage(ui::Image::named(selected ? "radio_selected.png" : "radio_unselected.png"));
    cell->btnSelectUnselect()->setNeedsLayout();
}

int DiagnosisVC::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(errorTypes_.size()); }

std::shared_ptr<ui::TableViewCell> DiagnosisVC::cellForRowAt(ui::TableView& table, ui::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ErrorTypeCell>(table.dequeueReusableCell(ErrorTypeCell::kReuseIdentifier, path));
    if (cell && cell->lblErrorType() && path.row >= 0 && path.row < static_cast<int>(errorTypes_.size()))
        cell->lblErrorType()->setText(errorTypes_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void DiagnosisVC::didSelectRowAt(ui::TableView&, ui::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(errorTypes_.size())) return;
    journeyEvent("Problem selected");
    const std::string& type = errorTypes_[static_cast<std::size_t>(path.row)];
    selectListError_.push_back(type);
    setRadio(path, true);
    isCommentTextValid_ = type == text("somethingelse") ? commentPasses() : true;
    enableSendButton(true);
}

void DiagnosisVC::didDeselectRowAt(ui::TableView&, ui::IndexPath path) {
    if (path.row < 0 || path.row >= static_cast<int>(errorTypes_.size())) return;
    const std::string& type = errorTypes_[static_cast<std::size_t>(path.row)];
    selectListError_.erase(std::remove(selectListError_.begin(), selectListError_.end(), type), selectListError_.end());
    setRadio(path, false);
    enableSendButton(!selectListError_.empty());
}

// ---- comment field

bool DiagnosisVC::textViewShouldBeginEditing(ui::TextView& textView) {
    // The bar takes the field once it is first responder (didBegin): handing it over here
    // would ask the field to begin editing again.
    textView.setBorderWidth(1);
    return true;
}

void DiagnosisVC::textViewDidBeginEditing(ui::TextView& textView) {
    if (keyboardControls_) keyboardControls_->setActiveField(textView.shared_from_this());
    textView.setBorderWidth(1);
    textView.setBorderColor(ui::Color::red());
    clearText_ = true;
    if (textView.text() == placeholderText()) moveCursorToStart(textView);
}

void DiagnosisVC::textViewDidChangeSelection(ui::TextView& textView) {
    clearText_ = true;
    if (textView.text() == placeholderText()) moveCursorToStart(textView);
}

void DiagnosisVC::moveCursorToStart(ui::TextView& textView) {
    // The field keeps no caret here; the turn is kept so the order of events stays.
    std::weak_ptr<ui::View> weak = textView.shared_from_this();
    platform::DispatchQueue::main()->async([weak] { (void)weak.lock(); });
}

bool DiagnosisVC::shouldChangeTextInRange(ui::TextView& textView, ui::TextRange range, const std::string& replacement) {
    textView.setTextColor(ui::Color::black());
    if (clearText_ && textView.text() == placeholderText()) {
        clearText_ = false;
        textView.setText("");
    }
    // A comment holds at most 200 UTF-16 units; a change that would pass that is refused whole.
    const auto current = static_cast<std::int64_t>(ui::utf16::length(textView.text()));
    const auto added = static_cast<std::int64_t>(ui::utf16::length(replacement));
    const auto replaced = static_cast<std::int64_t>(range.length);
    return current + added - replaced <= static_cast<std::int64_t>(kCommentLimit);
}

void DiagnosisVC::textViewDidEndEditing(ui::TextView& textView) {
    textView.setBorderWidth(0);
    clearText_ = false;
    if (keyboardControls_) keyboardControls_->setActiveField(nullptr);
}

void DiagnosisVC::textViewDidChange(ui::TextView&) {
    isCommentTextValid_ = commentPasses();
    enableSendButton(true);
}

void DiagnosisVC::keyboardControlsDonePressed(ui::KeyboardControls& controls) {
    view()->endEditing(true);
    controls.setActiveField(nullptr);
    if (selectListError_.empty()) return;
    if (selectListError_.front() == text("somethingelse")) isCommentTextValid_ = commentPasses();
    enableSendButton(true);
}

// ---- keyboard

void DiagnosisVC::keyboardWillShow(const platform::Notification& notification) {
    auto scroll = scrollView();
    auto field = keyboardControls_ ? keyboardControls_->activeField() : nullptr;
    if (!scroll || !field) return;
    // The field's origin in the scroll view's coordinates, through the window.
    const ui::Rect inWindow = field->frameInWindow();
    const ui::Rect scrollInWindow = scroll->frameInWindow();
    const ui::Rect frame{inWindow.x() - scrollInWindow.x() + scroll->bounds().x(),
                         inWindow.y() - scrollInWindow.y() + scroll->bounds().y(), field->frame().width(),
                         field->frame().height()};
    Common::scrollToUp(*scroll, frame, notification);
}

void DiagnosisVC::keyboardWillBeHidden(const platform::Notification&) {
    if (auto scroll = scrollView()) Common::scrollToBottom(*scroll);
}

void DiagnosisVC::HideKeyboardPressed(const platform::Notification&) {
    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    platform::DispatchQueue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (auto v = self->viewIfLoaded()) v->endEditing(true);
        if (self->keyboardControls_) self->keyboardControls_->setActiveField(nullptr);
    });
}

// ---- continue, cancel, report

void DiagnosisVC::send(ui::Control&) {
    journeyEvent("Continue selected");
    Common::logCustomEvent("DiagnosticsSendClick", kScreenName, kClassName);
    if (!selectListError_.empty()) errorString_ = selectListError_.front();
    const std::string cityText = city_.value_or("");
    const std::string countryText = country_.value_or("");
    Common::logScreenViewEvent("TestNetworkSpeed", kClassName);

    auto configuration = brindle::BrindleConfiguration::sharedInstance();
    configuration->setAddressDetails({{"City", cityText}, {"Country", countryText}});
    auto manager = brindle::BrindleManager::sharedInstance();
    auto self = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    manager->setUserLogDelegate(std::static_pointer_cast<brindle::UserLogDelegate>(self));
    manager->setShowMenuDelegte(std::static_pointer_cast<brindle::ShowMenuDelegate>(self));
    configuration->setShowMenuButton(isSignedIn());
    configuration->setLocalizationDetails(speedTestTexts());
    configuration->setTestNetworkUrl(companySetting("OmbrixAPIBaseURL") + "Connection/Test");
    configuration->setProductName("corvanta");
    configuration->setServerDateFormat("yyyy-MM-dd'T'HH:mm:ss.SSSSSSS'Z'");

    std::weak_ptr<DiagnosisVC> weak = self;
    manager->getRootViewControllerWithCompletion(
        [weak](std::shared_ptr<ui::NavigationController>, std::shared_ptr<ui::ViewController> screen,
               std::optional<std::string>) {
            auto me = weak.lock();
            if (!me) return;
            if (!screen) {
                platform::debugLog("Speed test screen not available");
                return;
            }
            if (auto nav = me->navigationController()) nav->pushViewController(screen, true);
        });
    createAndWriteFile();
}

void DiagnosisVC::createAndWriteFile() {
    const fs::path folder = applicationDocumentsDirectory("Log Trace");
    const fs::path file = folder / ("Networklogs_" + Common::getCurrentDates() + ".txt");
    if (platform::FileManager::fileExists(file)) return;
    if (auto made = platform::FileManager::createDirectory(folder); !made) {
        platform::debugLog("Error while creating folder in documents directory");
        return;
    }
    if (auto written = platform::FileManager::writeAtomically(file, std::string_view()); !written)
        platform::debugLog("Error while creating file in documents directory");
}

fs::path DiagnosisVC::applicationDocumentsDirectory(const std::string& pathComponent) {
    fs::path documents = platform::Paths::documents();
    std::string component = pathComponent;
    while (!component.empty() && component.front() == '/') component.erase(component.begin());
    return component.empty() ? documents : documents / component;
}

void DiagnosisVC::cancel(ui::Control&) {
    journeyEvent("Cancel selected");
    Common::logCustomEvent("DiagnosticsCancelClick", kScreenName, kClassName);
    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    platform::DispatchQueue::main()->async([weak] {
        if (auto self = weak.lock())
            if (auto nav = self->navigationController()) nav->popViewController(true);
    });
}

std::string DiagnosisVC::commentForReport() const {
    auto field = txtCommet();
    if (!field || field->text() == placeholderText()) return "";
    return field->text();
}

void DiagnosisVC::ButtonSelected(ui::Button& sender) {
    auto lower = [](std::string t) {
        std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
        return t;
    };
    if (lower(sender.titleForState(ui::ControlState::Normal).value_or("")) == lower(text("Cancel"))) return;
    if (!selectListError_.empty()) errorString_ = selectListError_.front();
    mailDiagnosisReportWithError(errorString_, commentForReport());
}

void DiagnosisVC::sendReportEmail() { mailDiagnosisReportWithError(errorString_, commentForReport()); }

void DiagnosisVC::didSelectBack() { platform::debugLog("Speed test: back selected"); }

void DiagnosisVC::showHideSideMenu() {
    if (auto container = menuContainerViewController()) container->toggleLeftSideMenu([] {});
}

std::string DiagnosisVC::reportSubject(bool signedIn, const std::string& dealer,
                                       const std::optional<std::string>& environment,
                                       const std::optional<std::string>& employeeNo) {
    std::string subject = signedIn ? "Diagnostics Report - Corvanta iOS - " + dealer + " - " + orNull(environment) +
                                         " - " + orNull(employeeNo)
                                   : "Diagnostics Report - Corvanta iOS - " + orNull(environment);
    if (subject.find("null") != std::string::npos)
        subject = "Corvanta Diagnostics - " + dealer + "(" + orNull(environment) + ")";
    return subject;
}

std::string DiagnosisVC::reportBody(const std::string& errorTypeText, const std::string& comment) {
    const std::string bullet = "\u2022";
    const std::string version =
        platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString").stringValue();
    const std::string deviceInfo = Common::deviceName() + " - " +
                                   platform::device::DeviceFacts::kernel().systemName + " " +
                                   ui::Screen::systemVersion();
    const ui::Rect native = ui::Screen::nativeBounds();
    const ui::Rect logical = ui::Screen::bounds();
    const std::string resolution = pixels(native.width()) + "x" + pixels(native.height()) + "(pixels) " +
                                   pixels(logical.width()) + "x" + pixels(logical.height()) + "(logical)";
    return "\n\nCorvanta Diagnostics details :\n\n" + bullet + " Error Type: " + errorTypeText + "\n" + bullet +
           " Comments: " + comment + "\n" + bullet + " User : " + employeeText("EmployeeNameWithNo") + "\n" + bullet +
           " Company : " + employeeText("Company") + "\n" + bullet + " Service Center : " +
           employeeText("ServiceCenter") + "\n" + bullet + " Service URL : " + CoreDataHelper::getTheBaseUrlString() +
           "\n" + bullet + " App Version : " + version + "\n" + bullet + " Device Info : " + deviceInfo + "\n" +
           bullet + " Device Resolution : " + resolution + "\n\n";
}

void DiagnosisVC::mailDiagnosisReportWithError(const std::string& errorTypeText, const std::string& errorDetails) {
    quillet::FormManager::shared()->createInProgressTransactionLog();

    Value::List attachments;
    // The store goes out as a cleaned copy under its own name, never as the live file.
    if (auto copy = StoreCopy::makeOfAppStore()) {
        if (auto bytes = platform::FileManager::contents(*copy))
            attachments.push_back(attachment(std::move(*bytes), "application/x-sqlite3", copy->filename().string()));
        StoreCopy::remove(*copy);
    } else {
        platform::debugLog("Diagnostics: store copy failed: " + copy.error().localizedDescription());
    }

    const fs::path dayLog = applicationDocumentsDirectory("/Logs/") / ("log_" + Common::getCurrentDates() + ".txt");
    const fs::path zip = applicationDocumentsDirectory(kZipName);
    if (auto packed = platform::zip::ZipArchive::pack(applicationDocumentsDirectory("/Logs"), zip)) {
        if (auto bytes = platform::FileManager::contents(zip))
            attachments.push_back(attachment(std::move(*bytes), "application/zip", kZipName));
    }

    auto app = AppDelegate::shared();
    const std::optional<std::string> environment = CoreDataHelper::getsettingForAppEvironment();
    app->appEnvironment = environment.value_or("");
    const std::string dealer = companySetting("DealerCode");
    const std::string subject = reportSubject(isSignedIn(), dealer, environment, employeeValue("EmployeeNo"));
    const std::string body = reportBody(errorTypeText, errorDetails);

    if (!mailHelper_) mailHelper_ = MailHelper::create();
    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    mailHelper_->sendMailWithSubject(
        subject, body, attachments, reportRecipients(kToRecipientsKey), reportRecipients(kCcRecipientsKey),
        shared_from_this(), [weak, zip, dayLog](bool sent) {
            platform::debugLog("Mail has been sent successfully");
            auto self = weak.lock();
            if (!self) return;
            self->mailHelper_.reset();
            if (sent) {
                removeFileIfPresent(zip);
                removeFileIfPresent(dayLog);
            }
            Common::removePopup();
            self->dismissDiagnosisvc();
        });
}

void DiagnosisVC::dismissDiagnosisvc() {
    std::weak_ptr<DiagnosisVC> weak = std::static_pointer_cast<DiagnosisVC>(shared_from_this());
    platform::DispatchQueue::main()->async([weak] {
        auto self = weak.lock();
        if (!self) return;
        AppDelegate::shared()->setIsEmailselected(true);
        auto nav = self->navigationController();
        if (!nav) return;
        const auto stack = nav->viewControllers();
        if (stack.size() < 3)
            nav->popToRootViewController(true);
        else
            nav->popToViewController(stack[stack.size() - 3], true);
    });
}

}  // namespace corvanta
