#include "platform/ui/Storyboard.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace platform::ui {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::map<std::string, Storyboard::SceneFactory>> scenes;
    std::map<std::string, std::string> initial;
};

Registry& registry() {
    static Registry r;
    return r;
}

void awake(const std::shared_ptr<View>& view) {
    view->awakeFromNib();
    for (const auto& sub : std::vector<std::shared_ptr<View>>(view->subviews())) awake(sub);
}

}  // namespace

void SceneBuilder::addOutlet(const std::string& name, const std::shared_ptr<View>& view) {
    if (!view) return;
    view->setAccessibilityIdentifier(name);
    outlets_.emplace_back(name, view);
}

void SceneBuilder::action(const std::shared_ptr<Control>& control, ControlEvent events, ControllerAction action) {
    actions_.push_back({control, events, std::move(action)});
}

void SceneBuilder::segue(std::string identifier, StoryboardSegue::Kind kind, std::string destination) {
    segues_.push_back({std::move(identifier), kind, std::move(destination), nullptr});
}

void SceneBuilder::segue(std::string identifier, StoryboardSegue::Kind kind, std::string destination,
                         const std::shared_ptr<Control>& trigger) {
    segues_.push_back({std::move(identifier), kind, std::move(destination), trigger});
}

Storyboard Storyboard::named(const std::string& name) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (!r.scenes.count(name))
        throw std::logic_error("Could not find a storyboard named '" + name + "' in the bundle");
    return Storyboard(name);
}

std::shared_ptr<ViewController> Storyboard::instantiate(const std::string& identifier) const {
    SceneFactory factory;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto sb = r.scenes.find(name_);
        if (sb != r.scenes.end())
            if (auto it = sb->second.find(identifier); it != sb->second.end()) factory = it->second;
    }
    if (!factory)
        throw std::logic_error("Storyboard (<" + name_ + ">) doesn't contain a view controller with identifier '" +
                               identifier + "'");
    SceneBuilder builder;
    auto vc = factory(builder);
    if (!vc) throw std::logic_error("Scene '" + identifier + "' of storyboard '" + name_ + "' made no controller");
    vc->storyboardName_ = name_;
    vc->storyboardId_ = identifier;
    if (builder.view_ && !vc->isViewLoaded()) vc->nibView_ = builder.view_;
    for (auto& [name, view] : builder.outlets_) vc->outlets_[name] = view;
    std::weak_ptr<ViewController> weak = vc;
    for (auto& a : builder.actions_) {
        auto action = a.action;
        a.control->addTarget(std::weak_ptr<const void>(vc), [weak, action](Control& sender) {
            if (auto owner = weak.lock()) action(*owner, sender);
        }, a.events);
    }
    for (auto& s : builder.segues_) {
        vc->segues_.push_back({s.identifier, static_cast<int>(s.kind), s.destination});
        if (s.trigger) {
            std::string id = s.identifier;
            s.trigger->addTarget(std::weak_ptr<const void>(vc), [weak, id](Control& sender) {
                auto owner = weak.lock();
                if (!owner) return;
                auto senderPtr = std::shared_ptr<void>(sender.shared_from_this());
                if (owner->shouldPerformSegue(id, senderPtr)) owner->performSegue(id, senderPtr);
            }, ControlEvent::TouchUpInside);
        }
    }
    if (builder.view_) awake(builder.view_);
    vc->awakeFromNib();
    return vc;
}

std::shared_ptr<ViewController> Storyboard::instantiateInitial() const {
    std::string id;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        auto it = r.initial.find(name_);
        if (it == r.initial.end())
            throw std::logic_error("Storyboard (<" + name_ + ">) has no initial view controller");
        id = it->second;
    }
    return instantiate(id);
}

void Storyboard::registerScene(const std::string& storyboard, const std::string& identifier, SceneFactory factory,
                               bool initial) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.scenes[storyboard][identifier] = std::move(factory);
    if (initial) r.initial[storyboard] = identifier;
}

bool Storyboard::hasScene(const std::string& storyboard, const std::string& identifier) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto sb = r.scenes.find(storyboard);
    return sb != r.scenes.end() && sb->second.count(identifier);
}

void Storyboard::removeAll() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.scenes.clear();
    r.initial.clear();
}

}  // namespace platform::ui
