#include "platform/net/Session.h"

#include <atomic>

#include "platform/DispatchQueue.h"

namespace platform::net {

namespace {
std::atomic<std::uint64_t> nextTaskIdentifier{1};
}

std::shared_ptr<Session> Session::create(SessionConfiguration configuration, std::shared_ptr<SessionDelegate> delegate,
                                         std::shared_ptr<DispatchQueue> delegateQueue) {
    return std::shared_ptr<Session>(new Session(std::move(configuration), std::move(delegate), std::move(delegateQueue)));
}

Session::Session(SessionConfiguration configuration, std::shared_ptr<SessionDelegate> delegate,
                 std::shared_ptr<DispatchQueue> delegateQueue)
    : configuration_(std::move(configuration)),
      delegateQueue_(delegateQueue ? std::move(delegateQueue) : DispatchQueue::makeSerial("platform.net.Session.delegate")),
      delegate_(std::move(delegate)) {}

Session::~Session() = default;

std::shared_ptr<SessionDelegate> Session::delegate() const {
    std::lock_guard lock(mutex_);
    return delegate_;
}

std::shared_ptr<Task> Session::makeTask(Task::Kind kind, Request request) {
    auto task = std::shared_ptr<Task>(new Task(kind, nextTaskIdentifier++, std::move(request), weak_from_this()));
    std::lock_guard lock(mutex_);
    if (invalidated_) {
        // The phone refuses tasks of an invalidated session; here they end as cancelled.
        task->cancelRequested_ = true;
    }
    std::erase_if(tasks_, [](const std::weak_ptr<Task>& weak) { return weak.expired(); });
    tasks_.push_back(task);
    return task;
}

std::shared_ptr<Task> Session::dataTask(Request request, Task::DataCompletion completion) {
    auto task = makeTask(Task::Kind::Data, std::move(request));
    task->dataCompletion_ = std::move(completion);
    return task;
}

std::shared_ptr<Task> Session::uploadTask(Request request, std::vector<std::uint8_t> body, Task::DataCompletion completion) {
    request.body = std::move(body);
    auto task = makeTask(Task::Kind::Upload, std::move(request));
    task->dataCompletion_ = std::move(completion);
    return task;
}

std::shared_ptr<Task> Session::uploadTask(Request request, std::filesystem::path file, Task::DataCompletion completion) {
    request.body.clear();
    auto task = makeTask(Task::Kind::Upload, std::move(request));
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    task->bytesExpectedToSend_ = error ? 0 : static_cast<std::int64_t>(size);
    task->uploadFile_ = std::move(file);
    task->dataCompletion_ = std::move(completion);
    return task;
}

std::shared_ptr<Task> Session::downloadTask(Request request, Task::DownloadCompletion completion) {
    auto task = makeTask(Task::Kind::Download, std::move(request));
    task->downloadCompletion_ = std::move(completion);
    return task;
}

std::vector<std::shared_ptr<Task>> Session::allTasks() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<Task>> live;
    for (const auto& weak : tasks_) {
        if (auto task = weak.lock(); task && task->state() != Task::State::Completed) live.push_back(std::move(task));
    }
    return live;
}

bool Session::isInvalidated() const {
    std::lock_guard lock(mutex_);
    return invalidated_;
}

void Session::finishTasksAndInvalidate() {
    std::unique_lock lock(mutex_);
    if (invalidated_) return;
    invalidated_ = true;
    becomeInvalidIfDone(lock);
}

void Session::invalidateAndCancel() {
    std::vector<std::shared_ptr<Task>> running;
    {
        std::unique_lock lock(mutex_);
        invalidated_ = true;
        for (const auto& weak : tasks_) {
            if (auto task = weak.lock()) running.push_back(std::move(task));
        }
    }
    for (const auto& task : running) task->cancel();
    std::unique_lock lock(mutex_);
    becomeInvalidIfDone(lock);
}

void Session::taskStarted() {
    std::lock_guard lock(mutex_);
    ++inFlight_;
}

void Session::taskFinished(const std::shared_ptr<Task>&) {
    std::unique_lock lock(mutex_);
    if (inFlight_ > 0) --inFlight_;
    becomeInvalidIfDone(lock);
}

void Session::becomeInvalidIfDone(std::unique_lock<std::mutex>& lock) {
    if (!invalidated_ || invalidationReported_ || inFlight_ > 0) return;
    invalidationReported_ = true;
    lock.unlock();
    delegateQueue_->async([self = shared_from_this()] {
        std::shared_ptr<SessionDelegate> delegate;
        {
            std::lock_guard guard(self->mutex_);
            delegate = std::move(self->delegate_);
        }
        if (delegate) delegate->didBecomeInvalidWithError(self, std::nullopt);
    });
    lock.lock();
}

}  // namespace platform::net
