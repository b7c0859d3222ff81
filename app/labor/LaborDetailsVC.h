#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ViewController.h"

namespace corvanta {

// The additional labor-details form, scene "LaborDetailsVC" of the storyboard "Common". It holds
// the labor record being entered; Submit hands it (with "EndTime" when one is known) to the
// completion and closes the form, Cancel closes it and tells nobody.
class LaborDetailsVC : public platform::ui::ViewController {
public:
    static constexpr const char* kStoryboard = "Common";
    static constexpr const char* kSceneIdentifier = "LaborDetailsVC";
    using Completion = std::function<void(const platform::Value& laborDetails)>;

    static std::shared_ptr<LaborDetailsVC> create();
    // Registers the scene; part of the app's one start-up registration.
    static void registerScene();

    bool showReadOnly = false;
    std::string startTime;
    std::string endTime;
    platform::Value laborInfo;
    Completion completion;
    // The size asked for in a form sheet (set on a pad); zero leaves it to the sheet.
    platform::ui::Size preferredContentSize{};

    // What Submit would hand over now: the labor record's entries, then "StartTime" and
    // "EndTime" when known, then what was entered.
    platform::Value laborDetails() const;
    // An entry typed into the form; refused (false) on a read-only form, which shows a
    // recorded entry.
    bool setValue(const std::string& key, const platform::Value& value);
    // The form's two buttons. Each runs once: a second tap while the form closes does nothing.
    void submit();
    void cancel();

protected:
    void loadView() override;

private:
    void close();

    platform::Value::Dictionary entered_;
    bool finished_ = false;
};

}  // namespace corvanta
