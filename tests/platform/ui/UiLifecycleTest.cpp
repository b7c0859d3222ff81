#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_lifecycle_test {

using namespace platform::ui;
using Log = std::shared_ptr<std::vector<std::string>>;

class Recorder : public ViewController {
public:
    Recorder(std::string name, Log log) : name_(std::move(name)), log_(std::move(log)) {}
    void viewDidLoad() override { log_->push_back(name_ + " didLoad"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    Log log_;
};

// A screen that leaves its navigation stack from inside its own button action and then keeps
// using itself, as screens do when they pop and then tidy up.
class SelfPopping : public ViewController {
public:
    void viewDidLoad() override {
        button = Button::create(Button::Type::System, {10, 100, 100, 40});
        button->setTitle("Done");
        view()->addSubview(button);
        button->addTarget(std::static_pointer_cast<SelfPopping>(shared_from_this()), &SelfPopping::done,
                          ControlEvent::TouchUpInside);
    }
    void done(Control& sender) {
        navigationController()->popViewController(true);
        // Still alive: the run loop holds the popped screen and the action's sender.
        sender.setEnabled(false);
        view()->setHidden(true);
        finished = std::string(100, 'x');
    }
    std::shared_ptr<Button> button;
    std::string finished;
};

class UiLifecycleTest : public platform::testing::TestCase {
protected:
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Window> window = Window::create();

    std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, log); }
    // Marks the end of the current turn in the log and runs the next turns.
    void settle() {
        log->push_back("--");
        platform::RunLoop::main().pump();
    }
};

TEST_F(UiLifecycleTest, HooksFollowTheSystemOrderAcrossPushPopPresentDismissAndRootSwap) {
    auto a = make("A"), b = make("B"), c = make("C"), d = make("D"), e = make("E");
    auto nav = NavigationController::create(a);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    settle();

    nav->pushViewController(b, true, [this] { log->push_back("push done"); });
    EXPECT_EQ(nav->topViewController(), b) << "the stack changes at once";
    settle();

    c->setModalPresentationStyle(ModalPresentationStyle::FullScreen);
    b->present(c, true, [this] { log->push_back("present done"); });
    EXPECT_EQ(b->presentedViewController(), c);
    settle();
    c->dismiss(true, [this] { log->push_back("dismiss done"); });
    EXPECT_EQ(b->presentedViewController(), nullptr);
    settle();

    // The default (sheet) style leaves the presenter on screen.
    b->present(e, true);
    settle();
    b->dismiss(true);
    settle();

    nav->popViewController(true);
    settle();
    window->setRootViewController(d);
    settle();

    std::vector<std::string> expected = {
        "A didLoad", "A willAppear", "--", "A didAppear",
        "B didLoad", "A willDisappear", "B willAppear", "--", "A didDisappear", "B didAppear", "push done",
        "C didLoad", "B willDisappear", "C willAppear", "--", "B didDisappear", "C didAppear", "present done",
        "C willDisappear", "B willAppear", "--", "C didDisappear", "B didAppear", "dismiss done",
        "E didLoad", "E willAppear", "--", "E didAppear",
        "E willDisappear", "--", "E didDisappear",
        "B willDisappear", "A willAppear", "--", "B didDisappear", "A didAppear",
        "D didLoad", "A willDisappear", "D willAppear", "--", "A didDisappear", "D didAppear",
    };
    EXPECT_EQ(*log, expected);
}

TEST_F(UiLifecycleTest, NothingAppearsBeforeTheWindowIsShownAndAStackBuiltOffScreenAppearsAsItsTop) {
    auto a = make("A"), b = make("B");
    auto nav = NavigationController::create(a);
    nav->pushViewController(b, false);
    window->setRootViewController(nav);
    settle();
    window->makeKeyAndVisible();
    settle();
    std::vector<std::string> expected = {"B didLoad", "--", "B willAppear", "--", "B didAppear"};
    EXPECT_EQ(*log, expected);
    EXPECT_FALSE(a->isViewLoaded()) << "a screen under the top loads only when shown";
    // The root's view went into the window when it was set; the hooks waited for the window.
}

TEST_F(UiLifecycleTest, PresentingIsRefusedWhileAlreadyPresentingOrOffScreen) {
    auto a = make("A"), b = make("B"), c = make("C"), offScreen = make("X");
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    settle();

    struct Case {
        std::shared_ptr<ViewController> presenter;
        std::string message;
    };
    a->present(b, false);
    const std::vector<Case> cases = {
        {a, "Attempt to present <ViewController> on <Recorder> (from <Recorder>) which is already presenting <Recorder>.\n"},
        {offScreen,
         "Attempt to present <ViewController> on <Recorder> (from <Recorder>) whose view is not in the window hierarchy.\n"},
    };
    for (const auto& c2 : cases) {
        auto extra = ViewController::create();
        ::testing::internal::CaptureStderr();
        c2.presenter->present(extra, false);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c2.message);
        EXPECT_EQ(extra->presentingViewController(), nullptr);
    }
    EXPECT_EQ(a->presentedViewController(), b) << "the first presentation stands";

    settle();
    b->present(c, false);
    settle();
    EXPECT_EQ(b->presentedViewController(), c) << "a presented screen may present in turn";
    a->dismiss(false);
    settle();
    EXPECT_EQ(a->presentedViewController(), nullptr) << "dismissing from the bottom removes the whole chain";
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(UiLifecycleTest, AScreenPoppedInsideItsOwnActionLivesToTheEndOfTheTurn) {
    auto root = make("Root");
    auto nav = NavigationController::create(root);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    std::weak_ptr<SelfPopping> weak;
    {
        auto screen = std::make_shared<SelfPopping>();
        weak = screen;
        nav->pushViewController(screen, false);
    }
    settle();
    platform::testing::UiDriver ui(window);
    auto button = ui.byText<Button>("Done");
    ASSERT_NE(button, nullptr);
    button.reset();
    ASSERT_TRUE(ui.tap(ui.byText("Done")));
    EXPECT_EQ(nav->topViewController(), root);
    ASSERT_FALSE(weak.expired()) << "kept until the turn ends";
    EXPECT_EQ(weak.lock()->finished.size(), 100u);
    settle();
    EXPECT_TRUE(weak.expired()) << "released once the turn and the hooks are over";
}

TEST_F(UiLifecycleTest, NavigationStackOperationsAnswerWhatTheyRemoved) {
    auto a = make("A"), b = make("B"), c = make("C");
    auto nav = NavigationController::create(a);
    nav->setViewControllers({a, b, c});
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(nav->popToViewController(a, false), (std::vector<std::shared_ptr<ViewController>>{b, c}));
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(nav->popViewController(false), nullptr) << "the root stays";
    nav->pushViewController(b, false);
    ::testing::internal::CaptureStderr();
    nav->pushViewController(b, false);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("more than once"), std::string::npos);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    b->setTitle("Orders");
    c->navigationItem().setHidesBackButton(false);
    nav->pushViewController(c, false);
    EXPECT_TRUE(nav->isBackButtonShown());
    EXPECT_EQ(nav->backButtonTitle(), "Orders");
    c->navigationItem().setLeftBarButtonItem(BarButtonItem::create("Menu"));
    EXPECT_FALSE(nav->isBackButtonShown()) << "own left items replace the back button";
    EXPECT_EQ(nav->popToRootViewController(false).size(), 2u);
}

}  // namespace ui_lifecycle_test
