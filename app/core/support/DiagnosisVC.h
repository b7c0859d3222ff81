#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Brindle/ShowMenuDelegate.h"
#include "Brindle/UserLogDelegate.h"
#include "app/core/base/Common.h"
#include "platform/ui/KeyboardControls.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace platform::ui {
class Control;
class LayoutConstraint;
}  // namespace platform::ui

namespace corvanta {

class MailHelper;

// The collect-diagnostics screen: the user picks what went wrong, may comment (required for
// "somethingelse"), continues to the speed test and from there mails the report (the store
// file with its secrets blanked, a zip of Documents/Logs and a plain-text body).
class DiagnosisVC : public Common,
                    public platform::ui::TableViewDataSource,
                    public platform::ui::TableViewDelegate,
                    public platform::ui::TextViewDelegate,
                    public platform::ui::KeyboardControlsDelegate,
                    public brindle::UserLogDelegate,
                    public brindle::ShowMenuDelegate {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "DiagnosisVC";
    static constexpr const char* kScreenName = "DiagnosticsScreen";
    static constexpr const char* kZipName = "Corvanta_Diagnostics.zip";
    static constexpr std::size_t kCommentLimit = 200;
    // User defaults holding the report's recipients: a list of addresses or one text of
    // addresses separated by commas or semicolons. Unset, the mail goes out with none and the
    // user fills them in the composer.
    static constexpr const char* kToRecipientsKey = "DiagnosticsReportToRecipients";
    static constexpr const char* kCcRecipientsKey = "DiagnosticsReportCcRecipients";

    static std::shared_ptr<DiagnosisVC> create();
    // Registers the scene; part of the app's start-up registration.
    static void registerScene();
    // What the side menu and the settings screen do: the online test first (the Nointernet
    // alert when offline), then a new screen pushed onto `navigationController`.
    static void openDiagnostics(const std::shared_ptr<platform::ui::NavigationController>& navigationController,
                                std::function<void()> pushed = {});
    static std::vector<std::string> reportRecipients(const char* key);

    // Outlets.
    std::shared_ptr<platform::ui::TableView> tblView() const { return tblView_.lock(); }
    std::shared_ptr<platform::ui::TextView> txtCommet() const { return txtCommet_.lock(); }
    std::shared_ptr<platform::ui::Button> btnSend() const { return btnSend_.lock(); }
    std::shared_ptr<platform::ui::Button> btnCancel() const { return btnCancel_.lock(); }
    std::shared_ptr<platform::ui::Label> errorType() const { return errorType_.lock(); }
    std::shared_ptr<platform::ui::Label> optionalComments() const { return optionalComments_.lock(); }
    std::shared_ptr<platform::ui::ScrollView> scrollView() const { return scrollView_.lock(); }
    std::shared_ptr<platform::ui::LayoutConstraint> buttonViewheightlayoutConstraint() const {
        return buttonViewheightlayoutConstraint_;
    }

    // State.
    const std::vector<std::string>& errorTypes() const { return errorTypes_; }
    const std::vector<std::string>& selectListError() const { return selectListError_; }
    const std::string& errorString() const { return errorString_; }
    using platform::ui::KeyboardControlsDelegate::keyboardControls;
    std::shared_ptr<platform::ui::KeyboardControls> keyboardControls() const { return keyboardControls_; }
    std::shared_ptr<MailHelper> mailHelper() const { return mailHelper_; }
    const std::optional<std::string>& country() const { return country_; }
    const std::optional<std::string>& city() const { return city_; }
    bool isCommentTextValid() const { return isCommentTextValid_; }
    bool clearText() const { return clearText_; }
    // The placeholder text of the comment field.
    static std::string placeholderText();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    ~DiagnosisVC() override;

    // Actions.
    void send(platform::ui::Control& sender);
    void cancel(platform::ui::Control& sender);
    void ButtonSelected(platform::ui::Button& sender);

    // Table.
    int numberOfRowsInSection(platform::ui::TableView&, int section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAt(platform::ui::TableView&,
                                                              platform::ui::IndexPath path) override;
    void didSelectRowAt(platform::ui::TableView&, platform::ui::IndexPath path) override;
    void didDeselectRowAt(platform::ui::TableView&, platform::ui::IndexPath path) override;

    // Comment field.
    bool textViewShouldBeginEditing(platform::ui::TextView& textView) override;
    void textViewDidBeginEditing(platform::ui::TextView& textView) override;
    bool shouldChangeTextInRange(platform::ui::TextView& textView, platform::ui::TextRange range,
                                 const std::string& replacement) override;
    void textViewDidEndEditing(platform::ui::TextView& textView) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void textViewDidChangeSelection(platform::ui::TextView& textView);
    void keyboardControlsDonePressed(platform::ui::KeyboardControls& controls) override;

    // Keyboard.
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillBeHidden(const platform::Notification& notification);
    void HideKeyboardPressed(const platform::Notification& notification);

    // Speed-test callbacks.
    void sendReportEmail() override;
    void didSelectBack() override;
    void showHideSideMenu() override;

    // Own steps.
    void addObserers();
    void enableSendButton(bool enable);
    void getCurrentLocation();
    void createAndWriteFile();
    static std::filesystem::path applicationDocumentsDirectory(const std::string& pathComponent);
    void moveCursorToStart(platform::ui::TextView& textView);
    void mailDiagnosisReportWithError(const std::string& errorTypeText, const std::string& errorDetails);
    void dismissDiagnosisvc();

    // The report's subject and body for the values at hand.
    static std::string reportSubject(bool signedIn, const std::string& dealer,
                                     const std::optional<std::string>& environment,
                                     const std::optional<std::string>& employeeNo);
    static std::string reportBody(const std::string& errorTypeText, const std::string& comment);

    DiagnosisVC() = default;

private:
    friend class DiagnosisScene;
    bool commentPasses() const;
    void setRadio(platform::ui::IndexPath path, bool selected);
    void journeyEvent(const std::string& event) const;
    std::string commentForReport() const;

    std::weak_ptr<platform::ui::TableView> tblView_;
    std::weak_ptr<platform::ui::TextView> txtCommet_;
    std::weak_ptr<platform::ui::Button> btnSend_, btnCancel_, testbtn_;
    std::weak_ptr<platform::ui::Label> errorType_, optionalComments_;
    std::weak_ptr<platform::ui::ScrollView> scrollView_;
    std::weak_ptr<platform::ui::View> containerView_;
    std::shared_ptr<platform::ui::LayoutConstraint> buttonViewheightlayoutConstraint_;

    std::vector<std::string> errorTypes_;
    std::vector<std::string> selectListError_;
    std::string errorString_;
    std::shared_ptr<platform::ui::KeyboardControls> keyboardControls_;
    std::shared_ptr<MailHelper> mailHelper_;
    std::optional<std::string> country_, city_;
    bool isCommentTextValid_ = true;
    bool clearText_ = false;
};

}  // namespace corvanta
