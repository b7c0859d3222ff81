#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace corvanta {

// Keeps the app running in the background while location tracking needs it: the first task
// (the master task) stays open until everything ends, and each newer task replaces the older
// ones, so at most the master task and the newest task are open. Main queue only.
class BackgroundTaskManager : public std::enable_shared_from_this<BackgroundTaskManager> {
public:
    using TaskId = std::uint64_t;

    static std::shared_ptr<BackgroundTaskManager> sharedBackgroundTaskManager();
    static std::shared_ptr<BackgroundTaskManager> create() {
        return std::shared_ptr<BackgroundTaskManager>(new BackgroundTaskManager);
    }

    // The task begun, or the invalid identifier when the application runs no background tasks.
    TaskId beginNewBackgroundTask();
    // Ends the listed tasks but the newest; keeps the master task.
    void endBackgroundTasks();
    // Ends every listed task and the master task.
    void endAllBackgroundTasks();
    void drainBGTaskList(bool all);

    const std::vector<TaskId>& bgTaskIdList() const { return bgTaskIdList_; }
    void setBgTaskIdList(std::vector<TaskId> list) { bgTaskIdList_ = std::move(list); }
    TaskId masterTaskId() const { return masterTaskId_; }
    void setMasterTaskId(TaskId id) { masterTaskId_ = id; }

private:
    BackgroundTaskManager();

    std::vector<TaskId> bgTaskIdList_;
    TaskId masterTaskId_;
};

}  // namespace corvanta
