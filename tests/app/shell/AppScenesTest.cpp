#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "app/documents/DocumentNotificationVC.h"
#include "app/equipment/AddEquipmentVC.h"
#include "app/orders/NewCustomGridVC.h"
#include "app/shell/AppScenes.h"
#include "app/shell/LoginController.h"
#include "platform/NotificationCenter.h"
#include "platform/Value.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace app_scenes_test {

using platform::Value;
namespace ui = platform::ui;

class AppScenesTest : public platform::testing::TestCase {
protected:
    AppScenesTest() { corvanta::AppScenes::registerAll(); }
    ~AppScenesTest() override {
        ui::Storyboard::removeAll();
        ui::Nib::removeAll();
    }
};

TEST_F(AppScenesTest, ScenesTheShellOpensBuildTheirScreensAndUnknownOnesFail) {
    struct Case {
        const char* storyboard;
        const char* identifier;
        bool (*isExpected)(const std::shared_ptr<ui::ViewController>&);
    };
    const Case cases[] = {
        {"Common", "DocumentNotificationVC",
         [](const std::shared_ptr<ui::ViewController>& vc) {
             return std::dynamic_pointer_cast<corvanta::DocumentNotificationVC>(vc) != nullptr;
         }},
        {"CreateOrder", "AddEquipmentVC",
         [](const std::shared_ptr<ui::ViewController>& vc) {
             return std::dynamic_pointer_cast<corvanta::AddEquipmentVC>(vc) != nullptr;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identifier);
        auto screen = ui::Storyboard::named(c.storyboard).instantiate(c.identifier);
        ASSERT_TRUE(screen);
        EXPECT_TRUE(c.isExpected(screen));
        EXPECT_EQ(screen->storyboardIdentifier(), c.identifier);
    }
    EXPECT_THROW(ui::Storyboard::named("Common").instantiate("NoSuchScreen"), std::logic_error);
    EXPECT_THROW(ui::Storyboard::named("CreateOrder").instantiate("DocumentNotificationVC"), std::logic_error);

    auto grid = corvanta::NewCustomGridVC::fromNib();
    ASSERT_TRUE(grid->customGridtableView());
    EXPECT_TRUE(grid->customGridtableView()->isDescendantOf(*grid->view()));
    ui::Nib::removeAll();
    EXPECT_THROW(corvanta::NewCustomGridVC::fromNib(), std::logic_error);
}

// The delegate hears the answer once the form has saved, and not after it went away.
TEST_F(AppScenesTest, AddEquipmentHandsTheAnswerToItsDelegate) {
    struct Delegate : corvanta::AddEquipmentDelegate {
        void addNewServiceOrderCallback(const Value& info, bool allow) override {
            calls.push_back({info["EquipmentNo"].stringValue(), allow});
        }
        std::vector<std::pair<std::string, bool>> calls;
    };
    using corvanta::AddEquipmentVC;
    auto form = std::dynamic_pointer_cast<AddEquipmentVC>(
        ui::Storyboard::named(AddEquipmentVC::kStoryboard).instantiate(AddEquipmentVC::kSceneIdentifier));
    ASSERT_TRUE(form);
    auto delegate = std::make_shared<Delegate>();
    form->createOrderDelegate = delegate;
    form->equipmentInfo = Value::dictionary({{"EquipmentNo", Value("EQ-7")}});
    form->equipmentSaved(true);
    ASSERT_EQ(delegate->calls.size(), 1u);
    EXPECT_EQ(delegate->calls[0], (std::pair<std::string, bool>{"EQ-7", true}));
    delegate.reset();
    form->equipmentSaved(false);
}

// The sign-in screen takes one order context from a push and then stops listening.
TEST_F(AppScenesTest, LoginScreenTakesTheReloadNoticeOnce) {
    auto login = corvanta::LoginController::create();
    login->view();
    const Value first = Value::dictionary({{"SO", Value("SO-1")}});
    platform::NotificationCenter::defaultCenter().post("reloadloginview", nullptr, first);
    EXPECT_EQ(login->orderContext(), first);
    EXPECT_TRUE(login->isLogut);
    platform::NotificationCenter::defaultCenter().post("reloadloginview", nullptr,
                                                       Value::dictionary({{"SO", Value("SO-2")}}));
    EXPECT_EQ(login->orderContext(), first);
    EXPECT_TRUE(login->isLogut);
}

}  // namespace app_scenes_test
