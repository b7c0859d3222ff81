#pragma once

#include <memory>
#include <string>

namespace platform::ui {

class ViewController;

// A segue between two scenes: a push onto the source's navigation stack (Show; presented when
// there is no stack) or a presentation (Present).
class StoryboardSegue {
public:
    enum class Kind { Show = 0, Present = 1 };

    StoryboardSegue(std::string identifier, std::shared_ptr<ViewController> source,
                    std::shared_ptr<ViewController> destination, Kind kind);

    const std::string& identifier() const { return identifier_; }
    std::shared_ptr<ViewController> sourceViewController() const { return source_; }
    std::shared_ptr<ViewController> destinationViewController() const { return destination_; }
    Kind kind() const { return kind_; }
    void perform();

private:
    std::string identifier_;
    std::shared_ptr<ViewController> source_, destination_;
    Kind kind_;
};

}  // namespace platform::ui
