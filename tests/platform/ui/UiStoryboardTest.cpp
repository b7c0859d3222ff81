#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Window.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace ui_storyboard_test {

using namespace platform::ui;

class OrderDetails : public ViewController {
public:
    std::string order;
};

class OrderList : public ViewController {
public:
    std::weak_ptr<Label> headerLabel;
    std::weak_ptr<Button> detailsButton;
    std::vector<std::string> log;
    std::string chosenOrder = "SO-1";

    void awakeFromNib() override { log.push_back(std::string("awake outlets=") + (headerLabel.lock() ? "set" : "unset")); }
    void viewDidLoad() override { headerLabel.lock()->setText("Orders"); }
    void refresh(Control&) { log.push_back("refresh"); }
    void prepareForSegue(StoryboardSegue& segue, const std::shared_ptr<void>& sender) override {
        log.push_back("prepare " + segue.identifier() + (sender ? " from button" : ""));
        if (auto details = std::dynamic_pointer_cast<OrderDetails>(segue.destinationViewController()))
            details->order = chosenOrder;
    }
};

class AwareLabel : public Label {
public:
    void awakeFromNib() override { awoken = true; }
    bool awoken = false;
};

void registerScenes() {
    Storyboard::registerScene("Orders", "OrderList", [](SceneBuilder& b) {
        auto vc = std::make_shared<OrderList>();
        auto root = View::create(Screen::bounds());
        auto header = b.outlet("headerLabel", std::make_shared<AwareLabel>());
        auto details = b.outlet("detailsButton", Button::create(Button::Type::System, {10, 100, 120, 40}));
        details->setTitle("Details");
        auto refresh = Button::create(Button::Type::System, {10, 200, 120, 40});
        refresh->setTitle("Refresh");
        root->addSubview(header);
        root->addSubview(details);
        root->addSubview(refresh);
        vc->headerLabel = header;
        vc->detailsButton = details;
        b.setView(root);
        b.action(refresh, ControlEvent::TouchUpInside, &OrderList::refresh);
        b.segue("showDetails", StoryboardSegue::Kind::Show, "OrderDetails", details);
        return vc;
    }, true);
    Storyboard::registerScene("Orders", "OrderDetails", [](SceneBuilder&) {
        return std::make_shared<OrderDetails>();
    });
}

class UiStoryboardTest : public platform::testing::TestCase {
protected:
    UiStoryboardTest() { registerScenes(); }
    ~UiStoryboardTest() override {
        Storyboard::removeAll();
        Nib::removeAll();
    }
};

TEST_F(UiStoryboardTest, ASceneWiresOutletsActionsAndATriggeredSegue) {
    auto list = std::dynamic_pointer_cast<OrderList>(Storyboard::named("Orders").instantiateInitial());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->storyboardIdentifier(), "OrderList");
    EXPECT_EQ(list->log, (std::vector<std::string>{"awake outlets=set"}));
    EXPECT_FALSE(list->isViewLoaded()) << "the scene's view loads on first use";
    auto header = std::dynamic_pointer_cast<AwareLabel>(list->outlet("headerLabel"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->awoken);
    EXPECT_EQ(header->accessibilityIdentifier(), "headerLabel");

    auto window = Window::create();
    auto nav = NavigationController::create(list);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    platform::testing::UiDriver ui(window);
    ui.settle();
    EXPECT_EQ(header->text(), "Orders");

    ui.tap(ui.byText("Refresh"));
    list->chosenOrder = "SO-7";
    ui.tap(ui.byId("detailsButton"));
    EXPECT_EQ(list->log, (std::vector<std::string>{"awake outlets=set", "refresh", "prepare showDetails from button"}));
    auto details = std::dynamic_pointer_cast<OrderDetails>(nav->topViewController());
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->order, "SO-7");

    list->performSegue("showDetails");
    EXPECT_EQ(list->log.back(), "prepare showDetails");
}

TEST_F(UiStoryboardTest, UnknownStoryboardsScenesSeguesAndNibsAreHardErrors) {
    EXPECT_THROW(Storyboard::named("Missing"), std::logic_error);
    EXPECT_THROW(Storyboard::named("Orders").instantiate("Missing"), std::logic_error);
    auto list = Storyboard::named("Orders").instantiate("OrderList");
    try {
        list->performSegue("nowhere");
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Receiver (<OrderList>) has no segue with identifier 'nowhere'");
    }
    EXPECT_THROW(Nib::named("Cell"), std::logic_error);
}

TEST_F(UiStoryboardTest, ANibBuildsNamedViewsAndConnectsActionsToItsOwner) {
    Nib::registerNib("BadgeCell", [](NibBuilder& b) {
        auto cell = View::create({0, 0, 320, 44});
        auto title = b.outlet("titleLabel", std::make_shared<AwareLabel>());
        auto more = b.outlet("moreButton", Button::create());
        cell->addSubview(title);
        cell->addSubview(more);
        b.action(more, ControlEvent::TouchUpInside, [](void* owner, Control&) {
            if (owner) ++*static_cast<int*>(owner);
        });
        return std::vector<std::shared_ptr<View>>{cell};
    });
    auto counter = std::make_shared<int>(0);
    auto contents = Nib::named("BadgeCell").instantiate(counter);
    ASSERT_EQ(contents.topLevel.size(), 1u);
    auto title = contents.outlet<AwareLabel>("titleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->awoken);
    contents.outlet<Button>("moreButton")->sendActions(ControlEvent::TouchUpInside);
    EXPECT_EQ(*counter, 1);
    counter.reset();
    contents.outlet<Button>("moreButton")->sendActions(ControlEvent::TouchUpInside);  // owner gone: skipped
}

}  // namespace ui_storyboard_test
