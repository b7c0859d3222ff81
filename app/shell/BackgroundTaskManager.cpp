#include "app/shell/BackgroundTaskManager.h"

#include <algorithm>
#include <string>

#include "platform/DebugLog.h"
#include "platform/Shared.h"
#include "platform/ui/Application.h"

namespace corvanta {

namespace {
using platform::ui::Application;
constexpr BackgroundTaskManager::TaskId kInvalid = Application::kInvalidBackgroundTask;
}  // namespace

BackgroundTaskManager::BackgroundTaskManager() : masterTaskId_(kInvalid) {}

std::shared_ptr<BackgroundTaskManager> BackgroundTaskManager::sharedBackgroundTaskManager() {
    return platform::shared<BackgroundTaskManager>();
}

BackgroundTaskManager::TaskId BackgroundTaskManager::beginNewBackgroundTask() {
    auto application = Application::shared();
    if (!application->supportsBackgroundTasks()) return kInvalid;
    // The handler needs the identifier the application hands back below.
    auto noted = std::make_shared<TaskId>(kInvalid);
    *noted = application->beginBackgroundTask("", [weak = weak_from_this(), noted] {
        platform::debugLog("background task " + std::to_string(*noted) + " expired");
        if (auto self = weak.lock()) std::erase(self->bgTaskIdList_, *noted);
        Application::shared()->endBackgroundTask(*noted);
        *noted = kInvalid;
    });
    TaskId taskId = *noted;
    // A task the system refused is not open and must not be kept as one.
    if (taskId == kInvalid) return kInvalid;
    if (masterTaskId_ == kInvalid) {
        masterTaskId_ = taskId;
        platform::debugLog("started master task " + std::to_string(taskId));
    } else {
        platform::debugLog("started background task " + std::to_string(taskId));
        bgTaskIdList_.push_back(taskId);
        endBackgroundTasks();
    }
    return taskId;
}

void BackgroundTaskManager::endBackgroundTasks() { drainBGTaskList(false); }

void BackgroundTaskManager::endAllBackgroundTasks() { drainBGTaskList(true); }

void BackgroundTaskManager::drainBGTaskList(bool all) {
    auto application = Application::shared();
    if (!application->supportsBackgroundTasks()) return;
    std::size_t count = bgTaskIdList_.size();
    for (std::size_t i = all ? 0 : 1; i < count && !bgTaskIdList_.empty(); ++i) {
        TaskId taskId = bgTaskIdList_.front();
        platform::debugLog("ending background task with id -" + std::to_string(taskId));
        application->endBackgroundTask(taskId);
        bgTaskIdList_.erase(bgTaskIdList_.begin());
    }
    if (!bgTaskIdList_.empty()) platform::debugLog("kept background task id " + std::to_string(bgTaskIdList_.front()));
    if (all) {
        platform::debugLog("no more background tasks running");
        application->endBackgroundTask(masterTaskId_);
        masterTaskId_ = kInvalid;
    } else {
        platform::debugLog("kept master background task id " + std::to_string(masterTaskId_));
    }
}

}  // namespace corvanta
