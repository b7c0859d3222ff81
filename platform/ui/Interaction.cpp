#include "platform/ui/Interaction.h"

#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Control.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DropDown.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {

std::string nameOf(const View& v) {
    std::string s = v.typeName();
    if (v.tag() != 0) s += " tag=" + std::to_string(v.tag());
    if (!v.accessibilityIdentifier().empty()) s += " id=" + v.accessibilityIdentifier();
    return s;
}

// The window subview holding `view`.
std::shared_ptr<View> topLevel(const View& view, const Window& window) {
    auto v = std::const_pointer_cast<View>(view.shared_from_this());
    while (v) {
        auto s = v->superview();
        if (s.get() == &window) return v;
        v = s;
    }
    return nullptr;
}

// A window subview above `top` that takes touches at `point`.
std::optional<std::string> coveredAt(const Window& window, const std::shared_ptr<View>& top, Point point) {
    const auto& subs = window.subviews();
    bool above = false;
    for (const auto& s : subs) {
        if (s == top) {
            above = true;
            continue;
        }
        if (!above || s->isHidden() || s->alpha() < 0.01 || !s->isUserInteractionEnabled()) continue;
        if (s->frame().contains(point)) return "covered by " + nameOf(*s);
    }
    return std::nullopt;
}

std::shared_ptr<ViewController> descend(std::shared_ptr<ViewController> vc) {
    while (vc)
        if (auto child = vc->visibleChild())
            vc = child;
        else
            break;
    return vc;
}

// A tap reaches the deepest one-tap recogniser on the view or an ancestor (a control keeps
// its own taps from its ancestors' recognisers). Answers whether the recogniser cancels the
// view's own handling of the touch.
bool deliverToTapRecognizer(View& view) {
    bool control = dynamic_cast<Control*>(&view) != nullptr;
    for (auto v = view.shared_from_this(); v; v = v->superview()) {
        if (v.get() != &view && control) break;
        for (auto& r : v->gestureRecognizers()) {
            auto tap = std::dynamic_pointer_cast<TapGestureRecognizer>(r);
            if (!tap || !tap->isEnabled() || tap->numberOfTapsRequired() != 1 || tap->numberOfTouchesRequired() != 1)
                continue;
            Rect f = view.frameInWindow(), in = v->frameInWindow();
            if (!tap->perform({f.midX() - in.x(), f.midY() - in.y()})) continue;
            return tap->cancelsTouchesInView();
        }
    }
    return false;
}

}  // namespace

std::shared_ptr<Window> Interaction::keyWindow() { return Application::shared()->keyWindow(); }

namespace {

// What keeps touches from the view apart from views lying over it.
std::optional<std::string> reachBlocker(const View& view) {
    auto window = view.window();
    if (!window) return "not in a window";
    if (window->isTouchLocked()) return "the window is locked";
    for (const View* v = &view; v && v != window.get();) {
        std::string who = v == &view ? "" : " ancestor " + nameOf(*v);
        if (v->isHidden()) return "hidden" + who;
        if (v->alpha() < 0.01) return "transparent" + who;
        if (!v->isUserInteractionEnabled()) return "not interactive" + who;
        // A disabled control takes no touches, nor do the views inside it.
        if (auto c = dynamic_cast<const Control*>(v); c && !c->isEnabled()) return "disabled" + who;
        if (auto vc = v->owningViewController())
            if (auto menu = std::dynamic_pointer_cast<SideMenuContainer>(vc->parentViewController());
                menu && menu->centerViewController() == vc && menu->menuState() != SideMenuState::Closed)
                return "the side menu is open";
        auto s = v->superview();
        v = s.get();
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Interaction::tapBlocker(const View& view) {
    if (auto why = reachBlocker(view)) return why;
    auto window = view.window();
    return coveredAt(*window, topLevel(view, *window), view.frameInWindow().center());
}

InteractionResult Interaction::tap(const std::shared_ptr<View>& view) {
    if (!view) return InteractionResult::refused("no view");
    if (auto why = tapBlocker(*view)) return InteractionResult::refused(*why);
    if (!deliverToTapRecognizer(*view)) view->performTap();
    return InteractionResult::success();
}

InteractionResult Interaction::tapRow(const std::shared_ptr<ListView>& list, IndexPath path) {
    if (!list) return InteractionResult::refused("no list");
    if (auto why = tapBlocker(*list)) return InteractionResult::refused(*why);
    auto name = std::to_string(path.section) + "." + std::to_string(path.row);
    if (path.section < 0 || path.section >= list->numberOfSections() || path.row < 0 ||
        path.row >= list->numberOfItems(path.section))
        return InteractionResult::refused("no row " + name);
    list->realisedPaths();
    std::shared_ptr<View> cell;
    for (auto& v : list->subviews())
        if (auto p = list->indexPathForCell(*v); p && *p == path) cell = v;
    if (!cell) return InteractionResult::refused("row " + name + " is not on screen");
    if (cell->isHidden() || !cell->isUserInteractionEnabled()) return InteractionResult::refused("row " + name + " takes no taps");
    if (deliverToTapRecognizer(*cell)) return InteractionResult::success();
    if (!list->selectByUser(path)) return InteractionResult::refused("the list takes no selection");
    return InteractionResult::success();
}

InteractionResult Interaction::scrollTo(const std::shared_ptr<ScrollView>& view, double x, double y) {
    if (!view) return InteractionResult::refused("no scroll view");
    if (auto why = tapBlocker(*view)) return InteractionResult::refused(*why);
    Point target{x, y};
    if (auto list = std::dynamic_pointer_cast<ListView>(view)) target = list->clampedOffset(target);
    if (!view->dragTo(target)) return InteractionResult::refused("scrolling is off");
    return InteractionResult::success();
}

InteractionResult Interaction::pullToRefresh(const std::shared_ptr<ScrollView>& view) {
    if (!view) return InteractionResult::refused("no scroll view");
    if (auto why = tapBlocker(*view)) return InteractionResult::refused(*why);
    auto control = RefreshControl::of(*view);
    if (!control) return InteractionResult::refused("no refresh control");
    if (!view->isScrollEnabled()) return InteractionResult::refused("scrolling is off");
    if (!control->pull()) return InteractionResult::refused(control->isRefreshing() ? "already refreshing" : "disabled");
    return InteractionResult::success();
}

InteractionResult Interaction::pick(const std::shared_ptr<PickerView>& picker, int row, int component) {
    if (!picker) return InteractionResult::refused("no picker");
    if (auto why = tapBlocker(*picker)) return InteractionResult::refused(*why);
    if (!picker->pick(row, component))
        return InteractionResult::refused("no row " + std::to_string(row) + " in component " + std::to_string(component));
    return InteractionResult::success();
}

InteractionResult Interaction::pickDate(const std::shared_ptr<DatePicker>& picker, double seconds) {
    if (!picker) return InteractionResult::refused("no date picker");
    if (auto why = tapBlocker(*picker)) return InteractionResult::refused(*why);
    bool ok = picker->datePickerMode() == DatePicker::Mode::CountDownTimer ? picker->pickDuration(seconds)
                                                                           : picker->pick(platform::Date(seconds));
    return ok ? InteractionResult::success() : InteractionResult::refused("disabled");
}

InteractionResult Interaction::chooseDropDown(const std::shared_ptr<DropDown>& dropDown, int index) {
    if (!dropDown) return InteractionResult::refused("no drop-down");
    if (!dropDown->isShowing()) return InteractionResult::refused("the drop-down is not showing");
    return tapRow(std::static_pointer_cast<ListView>(dropDown->tableView().shared_from_this()), {0, index});
}

std::vector<std::shared_ptr<NavigationController>> Interaction::visibleNavigationControllers(
    const std::shared_ptr<Window>& window) {
    std::vector<std::shared_ptr<NavigationController>> out;
    if (!window) return out;
    for (auto& root : window->presentationChain())
        for (auto vc = root; vc; vc = vc->visibleChild())
            if (auto nav = std::dynamic_pointer_cast<NavigationController>(vc)) out.push_back(nav);
    return out;
}

InteractionResult Interaction::tap(const std::shared_ptr<BarButtonItem>& item) {
    if (!item) return InteractionResult::refused("no item");
    auto window = keyWindow();
    if (!window) return InteractionResult::refused("no key window");
    std::shared_ptr<NavigationController> owner;
    for (auto& nav : visibleNavigationControllers(window)) {
        auto top = nav->topViewController();
        if (!top || nav->isNavigationBarHidden()) continue;
        const auto& ni = top->navigationItem();
        for (const auto* list : {&ni.leftBarButtonItems(), &ni.rightBarButtonItems()})
            for (auto& b : *list)
                if (b == item) owner = nav;
    }
    if (!owner) return InteractionResult::refused("not in a visible navigation bar");
    if (window->isTouchLocked()) return InteractionResult::refused("the window is locked");
    if (auto cv = std::dynamic_pointer_cast<Control>(item->customView())) return tap(cv);
    if (!item->isEnabled()) return InteractionResult::refused("disabled");
    auto navView = owner->view();
    // Only the bar itself must be uncovered: overlays below it (a filter pop-up) leave it usable.
    if (auto why = reachBlocker(*navView)) return InteractionResult::refused(*why);
    Rect f = navView->frameInWindow();
    Point barPoint{f.midX(), f.y() + Screen::safeAreaInsets().top + Screen::kNavigationBarHeight / 2};
    if (auto why = coveredAt(*window, topLevel(*navView, *window), barPoint)) return InteractionResult::refused(*why);
    if (!item->perform()) return InteractionResult::refused("no action");
    return InteractionResult::success();
}

InteractionResult Interaction::type(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return InteractionResult::refused("no field");
    if (!field->isEditing()) {
        if (auto r = tap(field); !r) return r;
        if (!field->isEditing()) return InteractionResult::refused("editing did not begin");
    }
    auto result = InteractionResult::success();
    for (auto& ch : utf16::graphemes(text))
        if (!field->insertText(ch)) ++result.rejected;
    return result;
}

InteractionResult Interaction::type(const std::shared_ptr<TextView>& view, const std::string& text) {
    if (!view) return InteractionResult::refused("no text view");
    if (!view->isEditing()) {
        if (auto r = tap(view); !r) return r;
        if (!view->isEditing()) return InteractionResult::refused("editing did not begin");
    }
    auto result = InteractionResult::success();
    for (auto& ch : utf16::graphemes(text))
        if (!view->insertText(ch)) ++result.rejected;
    return result;
}

InteractionResult Interaction::pressReturn(const std::shared_ptr<TextField>& field) {
    if (!field || !field->isEditing()) return InteractionResult::refused("not editing");
    field->pressReturn();
    return InteractionResult::success();
}

std::shared_ptr<AlertController> Interaction::topAlert(std::shared_ptr<Window> window) {
    if (!window) window = keyWindow();
    if (!window) return nullptr;
    return std::dynamic_pointer_cast<AlertController>(window->topPresentedViewController());
}

InteractionResult Interaction::chooseAlertAction(const std::string& title) {
    auto alert = topAlert();
    if (!alert) return InteractionResult::refused("no alert on screen");
    auto action = alert->actionTitled(title);
    if (!action) return InteractionResult::refused("the alert has no action \"" + title + "\"");
    if (keyWindow()->isTouchLocked()) return InteractionResult::refused("the window is locked");
    if (!alert->chooseAction(action)) return InteractionResult::refused("disabled");
    return InteractionResult::success();
}

InteractionResult Interaction::chooseAlertAction(std::size_t index) {
    auto alert = topAlert();
    if (!alert) return InteractionResult::refused("no alert on screen");
    if (index >= alert->actions().size()) return InteractionResult::refused("the alert has no such action");
    if (keyWindow()->isTouchLocked()) return InteractionResult::refused("the window is locked");
    if (!alert->chooseAction(alert->actions()[index])) return InteractionResult::refused("disabled");
    return InteractionResult::success();
}

InteractionResult Interaction::tapBack() {
    auto window = keyWindow();
    if (!window) return InteractionResult::refused("no key window");
    auto navs = visibleNavigationControllers(window);
    for (auto it = navs.rbegin(); it != navs.rend(); ++it) {
        auto nav = *it;
        if (nav->isNavigationBarHidden() || !nav->isBackButtonShown()) continue;
        if (window->isTouchLocked()) return InteractionResult::refused("the window is locked");
        auto navView = nav->view();
        if (auto why = reachBlocker(*navView)) return InteractionResult::refused(*why);
        Rect f = navView->frameInWindow();
        Point barPoint{f.x() + 1, f.y() + Screen::safeAreaInsets().top + Screen::kNavigationBarHeight / 2};
        if (auto why = coveredAt(*window, topLevel(*navView, *window), barPoint))
            return InteractionResult::refused(*why);
        nav->popViewController(true);
        return InteractionResult::success();
    }
    return InteractionResult::refused("no back button on screen");
}

std::shared_ptr<ViewController> Interaction::topViewController(std::shared_ptr<Window> window) {
    if (!window) window = keyWindow();
    if (!window) return nullptr;
    return descend(window->topPresentedViewController());
}

std::shared_ptr<SideMenuContainer> Interaction::sideMenu(std::shared_ptr<Window> window) {
    if (!window) window = keyWindow();
    if (!window) return nullptr;
    return std::dynamic_pointer_cast<SideMenuContainer>(window->rootViewController());
}

InteractionResult Interaction::toggleSideMenu() {
    auto menu = sideMenu();
    if (!menu) return InteractionResult::refused("no side menu");
    if (!menu->leftMenuViewController()) return InteractionResult::refused("no left menu");
    if (keyWindow()->isTouchLocked()) return InteractionResult::refused("the window is locked");
    menu->toggleLeftSideMenu();
    return InteractionResult::success();
}

InteractionResult Interaction::swipeSideMenu(SideMenuState target) {
    auto menu = sideMenu();
    if (!menu) return InteractionResult::refused("no side menu");
    if (keyWindow()->isTouchLocked()) return InteractionResult::refused("the window is locked");
    bool onMenu = menu->menuState() != SideMenuState::Closed && target == SideMenuState::Closed;
    if (!menu->pan(target, onMenu) && !(onMenu && menu->pan(target, false)))
        return InteractionResult::refused("the pan mode does not allow it");
    return InteractionResult::success();
}

}  // namespace platform::ui
