#include "platform/device/ShareSheet.h"

#include <algorithm>
#include <mutex>

#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/RunLoop.h"
#include "platform/SafePath.h"
#include "platform/Testing.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

namespace platform::device {

namespace {
struct Controls {
    std::mutex mutex;
    std::optional<std::optional<std::string>> automatic;
};
Controls& controls() {
    static Controls c;
    static std::once_flag once;
    std::call_once(once, [] {
        testing::addResetHook("device.ShareSheet", [] {
            std::lock_guard lock(c.mutex);
            c.automatic.reset();
        });
    });
    return c;
}

// The item's own name inside the folder; a name that would leave it gives way to the fallback.
std::filesystem::path target(const std::filesystem::path& folder, const std::string& name, const std::string& fallback) {
    if (auto p = SafePath::joinName(folder, name)) return *p;
    return folder / fallback;
}
}  // namespace

std::shared_ptr<ShareSheet> ShareSheet::create(std::vector<ShareItem> items) {
    auto s = std::make_shared<ShareSheet>();
    s->items_ = std::move(items);
    return s;
}

void ShareSheet::setAutomaticActivity(std::optional<std::optional<std::string>> activity) {
    auto& c = controls();
    std::lock_guard lock(c.mutex);
    c.automatic = std::move(activity);
}

std::optional<std::filesystem::path> ShareSheet::choose(std::optional<std::string> activityType) {
    if (finished_) return std::nullopt;
    if (activityType && std::find(excluded_.begin(), excluded_.end(), *activityType) != excluded_.end())
        return std::nullopt;
    finished_ = true;
    std::optional<Error> error;
    std::optional<std::filesystem::path> folder;
    if (activityType) {
        auto root = Paths::documents() / "Export";
        int n = 1;
        while (FileManager::fileExists(root / std::to_string(n))) ++n;
        folder = root / std::to_string(n);
        auto made = FileManager::createDirectory(*folder);
        if (!made) error = made.error();
        int index = 0;
        for (const auto& item : items_) {
            if (error) break;
            ++index;
            auto fallback = "item-" + std::to_string(index);
            Result<void> r;
            switch (item.kind) {
            case ShareItem::Kind::Text:
            case ShareItem::Kind::Url:
                r = FileManager::writeAtomically(*folder / (fallback + ".txt"), item.text);
                break;
            case ShareItem::Kind::Data:
                r = FileManager::writeAtomically(target(*folder, item.fileName, fallback), item.data);
                break;
            case ShareItem::Kind::File:
                r = FileManager::copyItem(item.file, target(*folder, item.file.filename().string(), fallback));
                break;
            }
            if (!r) error = r.error();
        }
    }
    auto self = std::static_pointer_cast<ShareSheet>(shared_from_this());
    bool completed = activityType.has_value() && !error;
    auto report = [self, activityType, completed, error] {
        if (self->completion_) self->completion_(activityType, completed, error);
    };
    // The sheet goes away by itself once the person has chosen, so its presenter can present
    // again; the completion follows the dismissal.
    if (presentingViewController())
        dismiss(true, std::move(report));
    else
        RunLoop::main().post(std::move(report));
    return error ? std::nullopt : folder;
}

void ShareSheet::loadView() {
    setView(ui::View::create(ui::Screen::bounds()));
    auto cancel = ui::Button::create(ui::Button::Type::System, {16, 30, 100, 40});
    cancel->setTitle("Cancel");
    auto save = ui::Button::create(ui::Button::Type::System, {16, 90, 200, 40});
    save->setTitle("Save to Files");
    std::weak_ptr<ShareSheet> weak = std::static_pointer_cast<ShareSheet>(shared_from_this());
    cancel->addTarget(weak, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->choose(std::nullopt);
    }, ui::ControlEvent::TouchUpInside);
    save->addTarget(weak, [weak](ui::Control&) {
        if (auto s = weak.lock()) s->choose(std::string(ShareSheet::kSaveToFilesActivity));
    }, ui::ControlEvent::TouchUpInside);
    view()->addSubview(cancel);
    view()->addSubview(save);
}

void ShareSheet::viewDidAppear(bool) {
    std::optional<std::optional<std::string>> automatic;
    {
        auto& c = controls();
        std::lock_guard lock(c.mutex);
        automatic = c.automatic;
    }
    if (automatic) choose(*automatic);
}

}  // namespace platform::device
