#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/ui/ViewController.h"

namespace platform::device {

// One thing to share: text, a URL, bytes with a file name, or a file.
struct ShareItem {
    enum class Kind { Text, Url, Data, File };
    Kind kind = Kind::Text;
    std::string text;                  // Text and Url
    std::vector<std::uint8_t> data;    // Data
    std::string fileName;              // Data: the name to write it under
    std::filesystem::path file;        // File

    static ShareItem ofText(std::string t) { return {Kind::Text, std::move(t), {}, {}, {}}; }
    static ShareItem ofUrl(std::string u) { return {Kind::Url, std::move(u), {}, {}, {}}; }
    static ShareItem ofData(std::vector<std::uint8_t> d, std::string name) { return {Kind::Data, {}, std::move(d), std::move(name), {}}; }
    static ShareItem ofFile(std::filesystem::path f) { return {Kind::File, {}, {}, {}, std::move(f)}; }
};

// The share sheet. Choosing an activity writes the items into Documents/Export/<n>/ (texts
// and URLs as .txt files, data under its name, files copied); a presented sheet then dismisses
// itself, and the completion runs on the main loop with the activity and whether it completed;
// cancelling does the same with none.
// Test control: setAutomaticActivity() chooses for the person as soon as the sheet appeared.
class ShareSheet : public ui::ViewController {
public:
    using Completion = std::function<void(std::optional<std::string> activityType, bool completed,
                                          const std::optional<Error>& error)>;

    // The activity of the sheet's own "Save to Files" button.
    static constexpr const char* kSaveToFilesActivity = "SaveToFiles";

    static std::shared_ptr<ShareSheet> create(std::vector<ShareItem> items);
    // nullopt: the person cancels.
    static void setAutomaticActivity(std::optional<std::optional<std::string>> activity);

    const std::vector<ShareItem>& activityItems() const { return items_; }
    const std::vector<std::string>& excludedActivityTypes() const { return excluded_; }
    void setExcludedActivityTypes(std::vector<std::string> types) { excluded_ = std::move(types); }
    void setCompletionWithItemsHandler(Completion c) { completion_ = std::move(c); }
    // The subject line that mail targets take (the sheet's "subject" value).
    const std::string& subject() const { return subject_; }
    void setSubject(std::string s) { subject_ = std::move(s); }

    // The person's choice (nullopt cancels). Answers the folder written, if any; only the
    // first call counts. An excluded activity cannot be chosen.
    std::optional<std::filesystem::path> choose(std::optional<std::string> activityType);

    void loadView() override;
    void viewDidAppear(bool animated) override;

private:
    std::vector<ShareItem> items_;
    std::vector<std::string> excluded_;
    std::string subject_;
    Completion completion_;
    bool finished_ = false;
};

}  // namespace platform::device
