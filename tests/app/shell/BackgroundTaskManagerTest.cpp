#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/BackgroundTaskManager.h"
#include "platform/ui/Application.h"
#include "tests/support/DebugLogCapture.h"
#include "tests/support/TestCase.h"

namespace background_task_manager_test {

using corvanta::BackgroundTaskManager;
using platform::ui::Application;
using Ids = std::vector<BackgroundTaskManager::TaskId>;
constexpr auto kInvalid = Application::kInvalidBackgroundTask;

class BackgroundTasks : public platform::testing::TestCase {
protected:
    std::shared_ptr<BackgroundTaskManager> manager = BackgroundTaskManager::sharedBackgroundTaskManager();
    std::shared_ptr<Application> app = Application::shared();
    platform::testing::DebugLogCapture log;
};

// The master task stays, each newer task replaces the older ones, and ending all ends all.
TEST_F(BackgroundTasks, MasterKeptNewestReplacesOlder) {
    auto first = manager->beginNewBackgroundTask();
    EXPECT_NE(first, kInvalid);
    EXPECT_EQ(manager->masterTaskId(), first);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{});
    EXPECT_TRUE(log.contains("started master task " + std::to_string(first)));

    auto second = manager->beginNewBackgroundTask();
    auto third = manager->beginNewBackgroundTask();
    EXPECT_EQ(manager->masterTaskId(), first);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{third});
    EXPECT_FALSE(app->isBackgroundTaskOpen(second));
    EXPECT_TRUE(app->isBackgroundTaskOpen(first));
    EXPECT_TRUE(app->isBackgroundTaskOpen(third));
    EXPECT_EQ(app->backgroundTaskCount(), 2u);
    EXPECT_TRUE(log.contains("ending background task with id -" + std::to_string(second)));
    EXPECT_TRUE(log.contains("kept master background task id " + std::to_string(first)));

    manager->endAllBackgroundTasks();
    EXPECT_EQ(app->backgroundTaskCount(), 0u);
    EXPECT_EQ(manager->masterTaskId(), kInvalid);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{});
    EXPECT_EQ(log.lines().back(), "no more background tasks running");

    // A new run starts with a new master task.
    auto again = manager->beginNewBackgroundTask();
    EXPECT_EQ(manager->masterTaskId(), again);
}

// With only the master task open, ending all ends just that one.
TEST_F(BackgroundTasks, EndAllWithEmptyListEndsMaster) {
    auto master = manager->beginNewBackgroundTask();
    manager->endBackgroundTasks();
    EXPECT_TRUE(app->isBackgroundTaskOpen(master));
    manager->endAllBackgroundTasks();
    EXPECT_FALSE(app->isBackgroundTaskOpen(master));
    EXPECT_EQ(manager->masterTaskId(), kInvalid);
}

// When time runs out the listed task leaves the list and is ended once; the master task is
// ended but still noted until everything ends.
TEST_F(BackgroundTasks, ExpiredTasksEndOnce) {
    auto master = manager->beginNewBackgroundTask();
    auto listed = manager->beginNewBackgroundTask();
    app->expireBackgroundTasks();
    EXPECT_EQ(app->backgroundTaskCount(), 0u);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{});
    EXPECT_EQ(manager->masterTaskId(), master);
    EXPECT_TRUE(log.contains("background task " + std::to_string(listed) + " expired"));

    log.clear();
    manager->endAllBackgroundTasks();
    for (auto& line : log.lines()) EXPECT_EQ(line.find("ending background task"), std::string::npos) << line;
    EXPECT_EQ(manager->masterTaskId(), kInvalid);
}

// An application that runs no background tasks gets the invalid id and nothing is kept.
TEST_F(BackgroundTasks, CannotBeginAnswersInvalid) {
    app->setSupportsBackgroundTasks(false);
    EXPECT_EQ(manager->beginNewBackgroundTask(), kInvalid);
    EXPECT_EQ(manager->beginNewBackgroundTask(), kInvalid);
    EXPECT_EQ(manager->masterTaskId(), kInvalid);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{});

    app->setSupportsBackgroundTasks(true);
    auto master = manager->beginNewBackgroundTask();
    EXPECT_EQ(manager->masterTaskId(), master);
    EXPECT_EQ(manager->bgTaskIdList(), Ids{});
}

}  // namespace background_task_manager_test
