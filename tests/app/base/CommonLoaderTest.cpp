#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/base/Common.h"
#include "app/core/support/LocalizeManager.h"
#include "platform/Value.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"
#include "tests/support/UiDriver.h"

namespace common_loader_test {

using corvanta::Common;
namespace ui = platform::ui;

std::string L(const char* key) { return corvanta::LocalizeManager::localizedStringForKey(key); }

// The first view under `root` (itself included) showing the text.
std::shared_ptr<ui::View> withText(const std::shared_ptr<ui::View>& root, const std::string& text) {
    if (!root) return nullptr;
    if (root->displayText() == text) return root;
    for (const auto& sub : root->subviews()) {
        if (auto found = withText(sub, text)) return found;
    }
    return nullptr;
}

class CommonLoaderTest : public platform::testing::TestCase {
protected:
    CommonLoaderTest() {
        window->setRootViewController(ui::ViewController::create());
        window->makeKeyAndVisible();
        platform::testing::pump();
    }

    std::shared_ptr<ui::View> overlay(int tag) const { return window->viewWithTag(tag); }
    int overlayCount(int tag) const {
        int count = 0;
        for (const auto& view : window->subviews()) count += view->tag() == tag ? 1 : 0;
        return count;
    }

    std::shared_ptr<ui::Window> window = ui::Window::create(ui::Rect{0, 0, 375, 667});
    platform::testing::UiDriver driver{window};
};

TEST_F(CommonLoaderTest, EachObjectCountsItsOwnAddsAndTheWindowShowsOneLoader) {
    auto a = Common::create();
    a->addLoader(true, true, {});
    a->addLoader(true, true, {});
    platform::testing::pump();
    EXPECT_EQ(a->loaderCount(), 2);
    EXPECT_EQ(overlayCount(Common::kLoaderTag), 1);

    a->removeLoader();
    platform::testing::pump();
    EXPECT_EQ(a->loaderCount(), 1);
    EXPECT_TRUE(overlay(Common::kLoaderTag)) << "two adds and one remove leave it up";
    EXPECT_TRUE(Common::isLoaderShown());

    a->removeLoader();
    platform::testing::pump();
    EXPECT_EQ(a->loaderCount(), 0);
    EXPECT_FALSE(overlay(Common::kLoaderTag));
    EXPECT_FALSE(Common::isLoaderShown());

    // Removing again changes nothing and the count stays at 0.
    a->removeLoader();
    platform::testing::pump();
    EXPECT_EQ(a->loaderCount(), 0);
}

TEST_F(CommonLoaderTest, RemoveFromAnotherObjectWithNoAddsTakesTheLoaderDown) {
    auto a = Common::create();
    auto b = Common::create();
    a->addLoader(true, true, {});
    platform::testing::pump();
    ASSERT_TRUE(overlay(Common::kLoaderTag));
    b->removeLoader();
    platform::testing::pump();
    EXPECT_FALSE(overlay(Common::kLoaderTag));
    EXPECT_EQ(a->loaderCount(), 1);
    EXPECT_EQ(b->loaderCount(), 0);
}

TEST_F(CommonLoaderTest, AddsAndRemovesFromManyThreadsKeepTheirOrder) {
    auto a = Common::create();
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([a] {
            for (int k = 0; k < 25; ++k) a->addLoader(true, true, {});
        });
    }
    for (auto& t : threads) t.join();
    platform::testing::pump();
    EXPECT_EQ(a->loaderCount(), 200);
    for (int i = 0; i < 199; ++i) a->removeLoader();
    platform::testing::pump();
    EXPECT_TRUE(overlay(Common::kLoaderTag));
    a->removeLoader();
    platform::testing::pump();
    EXPECT_FALSE(overlay(Common::kLoaderTag));
}

TEST_F(CommonLoaderTest, CancelButtonRunsTheFirstAddersActionAndLeavesTheLoader) {
    struct Case {
        const char* name;
        bool cancelHidden;
    };
    for (const Case c : {Case{"hidden", true}, Case{"shown", false}}) {
        SCOPED_TRACE(c.name);
        auto a = Common::create();
        int firstRuns = 0, secondRuns = 0;
        a->addLoader(true, c.cancelHidden, [&] { ++firstRuns; });
        a->addLoader(true, false, [&] { ++secondRuns; });
        platform::testing::pump();
        auto loader = overlay(Common::kLoaderTag);
        ASSERT_TRUE(loader);
        auto spinner = driver.finder().byType<ui::ActivityIndicator>();
        ASSERT_TRUE(spinner);
        EXPECT_TRUE(spinner->isAnimating());
        auto cancel = std::dynamic_pointer_cast<ui::Button>(withText(loader, L("Cancel")));
        if (c.cancelHidden) {
            EXPECT_FALSE(cancel) << "the second add attaches no button";
        } else {
            ASSERT_TRUE(cancel);
            EXPECT_DOUBLE_EQ(cancel->frame().height(), 40);
            EXPECT_DOUBLE_EQ(cancel->center().x, spinner->center().x);
            ASSERT_TRUE(driver.tap(cancel));
            ASSERT_TRUE(driver.tap(cancel));
            platform::testing::pump();
            EXPECT_EQ(firstRuns, 2);
            EXPECT_EQ(secondRuns, 0);
            EXPECT_TRUE(overlay(Common::kLoaderTag)) << "only the caller's action takes it down";
        }
        a->setLoaderCount(0);
        a->removeLoader();
        platform::testing::pump();
        EXPECT_FALSE(overlay(Common::kLoaderTag));
    }
}

TEST_F(CommonLoaderTest, ErrorPopupReplacesItselfAndItsButtonClosesOnlyIt) {
    auto a = Common::create();
    a->addLoader(true, true, {});
    a->showErrorAlertPopup("First message", "First");
    a->showErrorAlertPopup("Second message", "Second");
    platform::testing::pump();
    EXPECT_EQ(overlayCount(Common::kErrorPopupTag), 1);
    auto popup = overlay(Common::kErrorPopupTag);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(withText(popup, "Second message"));
    EXPECT_FALSE(withText(popup, "First message"));

    auto ok = std::dynamic_pointer_cast<ui::Button>(withText(popup, L("AlertButtonTitle1")));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(driver.tap(ok));
    platform::testing::pump();
    EXPECT_FALSE(overlay(Common::kErrorPopupTag));
    EXPECT_TRUE(overlay(Common::kLoaderTag)) << "the loader stays";
}

TEST_F(CommonLoaderTest, ActivityCardReplacesItselfAndClosesOncePerTap) {
    auto a = Common::create();
    const auto record = [](const char* order) {
        return platform::Value::dictionary({{"SegmentNo", platform::Value(order)},
                                            {"TaskCode", platform::Value("T-10")},
                                            {"Duration", platform::Value("01:30")},
                                            {"StartTime", platform::Value("15-Mar-2025|10:00")},
                                            {"EndTime", platform::Value("11:30")}});
    };
    int closes = 0;
    a->addPopup(record("SO1-1"), [&] { ++closes; });
    a->addPopup(record("SO2-1"), [&] {
        ++closes;
        Common::removePopup();
    });
    platform::testing::pump();
    EXPECT_EQ(overlayCount(Common::kActivityPopupTag), 1);
    auto card = overlay(Common::kActivityPopupTag);
    ASSERT_TRUE(card);
    EXPECT_TRUE(withText(card, "SO2-1"));
    EXPECT_FALSE(withText(card, "SO1-1"));

    // The times: light before the "|", bold from it on; a text without "|" is all bold.
    std::shared_ptr<ui::Label> times;
    std::function<void(const std::shared_ptr<ui::View>&)> find = [&](const std::shared_ptr<ui::View>& v) {
        auto label = std::dynamic_pointer_cast<ui::Label>(v);
        if (label && label->attributedText() && label->text().find("\n\n") != std::string::npos) times = label;
        for (const auto& sub : v->subviews()) find(sub);
    };
    find(card);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->text(), "15-Mar-2025|10:00\n\n11:30");
    const auto& text = *times->attributedText();
    EXPECT_EQ(text.attributesAt(0).font->fontName(), "HelveticaNeueLTPro-Lt");
    EXPECT_EQ(text.attributesAt(11).font->fontName(), "Helvetica-CondensedBold");
    EXPECT_EQ(text.attributesAt(19).foregroundColor, ui::Color::rgb255(220, 0, 0));

    // A tap outside the card (the full-screen clear button) runs the close action.
    auto outside = std::dynamic_pointer_cast<ui::Button>(card->subviews().at(1));
    ASSERT_TRUE(outside);
    ASSERT_TRUE(driver.tap(outside));
    platform::testing::pump();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(overlay(Common::kActivityPopupTag));
}

}  // namespace common_loader_test
