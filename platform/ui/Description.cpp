#include "platform/ui/Description.h"

#include <cstdio>
#include <sstream>

#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SideMenuContainer.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

class Writer {
public:
    Writer(const DescribeOptions& options, Description& out) : options_(options), out_(out) {}

    void line(int depth, const std::string& text) {
        text_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << '\n';
    }
    std::string number(InteractiveElement e) {
        if (!options_.numberElements) return "";
        out_.elements.push_back(std::move(e));
        return " #" + std::to_string(out_.elements.size());
    }

    void controller(int depth, const std::shared_ptr<ViewController>& vc, const std::string& role) {
        std::string head = role.empty() ? "" : role + ": ";
        if (auto menu = std::dynamic_pointer_cast<SideMenuContainer>(vc)) return sideMenu(depth, menu, head);
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) return navigation(depth, nav, head);
        std::string text = head + vc->typeName();
        if (auto alert = std::dynamic_pointer_cast<AlertController>(vc)) {
            text += alert->preferredStyle() == AlertController::Style::Alert ? " alert" : " actionSheet";
            if (alert->title()) text += " title=" + quoteText(*alert->title());
            if (alert->message()) text += " message=" + quoteText(*alert->message());
        } else if (vc->title()) {
            text += " title=" + quoteText(*vc->title());
        }
        line(depth, text);
        if (auto v = vc->viewIfLoaded()) view(depth + 1, v, vc.get());
    }

    void sideMenu(int depth, const std::shared_ptr<SideMenuContainer>& menu, const std::string& head) {
        static const char* states[] = {"closed", "left", "right"};
        static const char* modes[] = {"none", "centre", "menu", "default"};
        char width[64];
        std::snprintf(width, sizeof width, " width=%g", menu->leftMenuWidth());
        line(depth, head + menu->typeName() + " state=" + states[static_cast<int>(menu->menuState())] +
                        " panMode=" + modes[static_cast<int>(menu->panMode())] + width);
        auto state = menu->menuState();
        if (auto left = menu->leftMenuViewController()) {
            if (state == SideMenuState::LeftMenuOpen)
                controller(depth + 1, left, "left");
            else
                line(depth + 1, "left: " + left->typeName() + " (closed)");
        }
        if (auto right = menu->rightMenuViewController()) {
            if (state == SideMenuState::RightMenuOpen)
                controller(depth + 1, right, "right");
            else
                line(depth + 1, "right: " + right->typeName() + " (closed)");
        }
        if (auto centre = menu->centerViewController()) {
            if (state == SideMenuState::Closed)
                controller(depth + 1, centre, "centre");
            else
                line(depth + 1, "centre: " + centre->typeName() + " (covered by the menu)");
        }
    }

    void navigation(int depth, const std::shared_ptr<NavigationController>& nav, const std::string& head) {
        std::string stack;
        for (auto& vc : nav->viewControllers()) stack += (stack.empty() ? "" : " > ") + vc->typeName();
        line(depth, head + nav->typeName() + " stack=[" + stack + "]" + (nav->isNavigationBarHidden() ? " bar=hidden" : ""));
        auto top = nav->topViewController();
        if (!top) return;
        if (!nav->isNavigationBarHidden()) bar(depth + 1, nav, top);
        controller(depth + 1, top, "top");
    }

    void bar(int depth, const std::shared_ptr<NavigationController>& nav, const std::shared_ptr<ViewController>& top) {
        const auto& item = top->navigationItem();
        std::string text = "bar:";
        if (item.title()) text += " title=" + quoteText(*item.title());
        line(depth, text);
        if (nav->isBackButtonShown()) {
            InteractiveElement e;
            e.kind = InteractiveElement::Kind::BackButton;
            e.navigation = nav;
            line(depth + 1, "back" + number(e) + " title=" + quoteText(nav->backButtonTitle()));
        }
        for (auto& b : item.leftBarButtonItems()) barItem(depth + 1, "left", b);
        for (auto& b : item.rightBarButtonItems()) barItem(depth + 1, "right", b);
        if (auto tv = item.titleView()) view(depth + 1, tv, nullptr, "titleView: ");
    }

    void barItem(int depth, const char* side, const std::shared_ptr<BarButtonItem>& b) {
        if (auto cv = b->customView()) {
            view(depth, cv, nullptr, std::string(side) + ": ");
            return;
        }
        InteractiveElement e;
        e.kind = InteractiveElement::Kind::BarItem;
        e.item = b;
        line(depth, std::string(side) + number(e) + " " + b->description());
    }

    void view(int depth, const std::shared_ptr<View>& v, const ViewController* owner, const std::string& head = "") {
        // A child controller's view: describe the controller.
        if (auto vc = v->owningViewController(); vc && vc.get() != owner) {
            controller(depth, vc, head.empty() ? "child" : head.substr(0, head.size() - 2));
            return;
        }
        std::string text = head + v->typeName();
        bool hidden = v->isHidden();
        if (!hidden && v->isInteractiveElement()) {
            InteractiveElement e;
            e.view = v;
            text += number(e);
        }
        if (v->tag() != 0) text += " tag=" + std::to_string(v->tag());
        if (!v->accessibilityIdentifier().empty()) text += " id=" + v->accessibilityIdentifier();
        std::vector<std::string> props;
        v->describeProperties(props);
        for (auto& p : props) text += " " + p;
        if (options_.frames) {
            Rect f = v->frame();
            char buf[96];
            std::snprintf(buf, sizeof buf, " frame=(%g,%g,%g,%g)", f.x(), f.y(), f.width(), f.height());
            text += buf;
        }
        if (hidden) text += " hidden";
        if (v->isFirstResponder()) text += " focused";
        line(depth, text);
        if (hidden && !options_.hiddenContents) return;
        for (auto& sub : v->subviews()) view(depth + 1, sub, owner);
    }

    void window(const std::shared_ptr<Window>& w) {
        std::string text = "Window";
        if (w->isKeyWindow()) text += " key";
        if (w->isTouchLocked()) text += " locked";
        line(0, text);
        auto chain = w->presentationChain();
        for (std::size_t i = 0; i < chain.size(); ++i) controller(1, chain[i], i == 0 ? "root" : "presented");
        for (auto& o : w->overlays()) view(1, o, nullptr, "overlay: ");
        out_.text = text_.str();
    }

private:
    const DescribeOptions& options_;
    Description& out_;
    std::ostringstream text_;
};

}  // namespace

Description describe(const std::shared_ptr<Window>& window, const DescribeOptions& options) {
    Description out;
    if (!window) {
        out.text = "No window\n";
        return out;
    }
    Writer writer(options, out);
    writer.window(window);
    return out;
}

}  // namespace platform::ui
