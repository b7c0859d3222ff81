#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace platform::ui {

class View;

// An action a swipe on a row reveals. The handler gets a completion to call with whether the
// action was performed.
class ContextualAction : public std::enable_shared_from_this<ContextualAction> {
public:
    enum class Style { Normal = 0, Destructive };
    using Handler = std::function<void(ContextualAction&, View& sourceView, std::function<void(bool)> completion)>;

    static std::shared_ptr<ContextualAction> create(Style style, std::optional<std::string> title, Handler handler);
    ContextualAction(Style style, std::optional<std::string> title, Handler handler)
        : style_(style), title_(std::move(title)), handler_(std::move(handler)) {}

    Style style() const { return style_; }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> t) { title_ = std::move(t); }
    const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> c) { backgroundColor_ = std::move(c); }
    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> i) { image_ = std::move(i); }

    // Runs the handler; answers what it passed to its completion (false until it calls it).
    bool perform(View& sourceView);

private:
    Style style_;
    std::optional<std::string> title_;
    Handler handler_;
    std::optional<Color> backgroundColor_;
    std::optional<Image> image_;
};

// The actions a swipe on one row reveals, first action outermost.
struct SwipeActionsConfiguration {
    std::vector<std::shared_ptr<ContextualAction>> actions;
    bool performsFirstActionWithFullSwipe = true;
};

}  // namespace platform::ui
