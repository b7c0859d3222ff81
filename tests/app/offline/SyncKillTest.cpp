// The journal upload killed at three points (before it reaches the server, while the server
// holds the batch, and after the reply was read but before the rows were marked), each time
// followed by a normal run: nothing recorded offline is lost, confirmed rows are not sent
// again, and a batch is sent twice only when the kill fell between the server applying it and
// the marks reaching the store file.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "platform/Clock.h"
#include "tests/app/store/OrderCacheTestSupport.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/FakeJournalServer.h"

extern char** environ;

namespace sync_kill_test {

using corvanta::CoreDataHelper;
using corvanta::Timelog;
using platform::Value;
using platform::testing::FakeBackOffice;
using platform::testing::FakeJournalServer;

// The runner program, its stdout read line by line.
class Runner {
public:
    explicit Runner(const std::string& hold) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "CORVANTA_SYNC_HOLD=", 19) != 0) env.emplace_back(*e);
        }
        if (!hold.empty()) env.push_back("CORVANTA_SYNC_HOLD=" + hold);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string program = std::string(CORVANTA_TEST_BIN_DIR) + "/corvanta-sync-runner";
        std::string company = "C1", employee = "E1";
        char* argv[] = {const_cast<char*>(program.c_str()), company.data(), employee.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        out_ = out[0];
    }
    ~Runner() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) close(out_);
    }

    // Waits for a line that starts with `prefix`; answers it ("" on time-out or exit).
    std::string waitFor(const std::string& prefix, double seconds = 20) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            for (std::size_t end; (end = buffer_.find('\n')) != std::string::npos;) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (line.rfind(prefix, 0) == 0) return line;
            }
            pollfd fd{out_, POLLIN, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            char chunk[256];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) return "";
            buffer_.append(chunk, static_cast<std::size_t>(got));
        }
        return "";
    }

    // SIGKILL; answers whether it was the signal that ended the process.
    bool killNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
};

class SyncKillTest : public order_cache_test_support::OrderCacheTest {
protected:
    SyncKillTest() {
        CoreDataHelper::makeAndSaveSetting_IfNotDone();
        CoreDataHelper::saveThisBaseURLString(backOffice.baseUrl());
    }

    static void journal(const std::string& method, const std::string& order, const std::string& task,
                        const std::string& status, double startMinute, double endMinute) {
        const auto at = [](double m) { return platform::Clock::now().addingTimeInterval(m * 60); };
        CoreDataHelper::saveTimelogwithdict(
            Value::dictionary({{"serviceOrder", Value(order)}, {"segmentNo", "10"}, {"task", Value(task)},
                               {"taskstatus", Value(status)}, {"company", "C1"}, {"serviceCenter", "SC1"},
                               {"employeeNo", "E1"}, {"starttime", Value(at(startMinute))},
                               {"endtime", Value(at(endMinute))}, {"updatestatus", "0"}}),
            method);
    }

    // "task/status/sent" of every row, read afresh from the file.
    std::vector<std::string> rows() {
        relaunch();
        std::vector<std::string> out;
        for (const auto& row : CoreDataHelper::getallobjects<Timelog>()) {
            out.push_back(row->get(Timelog::task).value_or("") + "/" + row->get(Timelog::taskstatus).value_or("") + "/" +
                          row->get(Timelog::updatestatus).value_or(""));
        }
        return out;
    }

    // How often the server received each row.
    std::map<std::string, int> receipts() const {
        std::map<std::string, int> counts;
        for (const auto& row : journalServer.received()) ++counts[row];
        return counts;
    }

    FakeBackOffice backOffice;
    FakeJournalServer journalServer{backOffice};
};

TEST_F(SyncKillTest, KilledRunLosesNothingAndResendsOnlyInsideTheWindow) {
    enum class Point { BeforeUpload, WhileServerHoldsBatch, AfterReplyBeforeMarks };
    struct Case {
        Point point;
        const char* name;
        int timesSent;  // how often the server ends up with each row
    };
    const Case cases[] = {
        {Point::BeforeUpload, "before the upload", 1},
        // The server has the batch; this fake applies it on arrival, as one that commits
        // before answering: the app cannot know, so the next run sends it again.
        {Point::WhileServerHoldsBatch, "while the server holds the batch", 2},
        {Point::AfterReplyBeforeMarks, "after the reply, before the marks", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal("ClockIn", "CLOCKIN", "-3", "WIP", 0, 0);
        journal("SaveAction", "SO1", "40", "APPROVED", 10, 70);
        journal("SaveAction", "SO2", "41", "APPROVED", 80, 90);
        const std::vector<std::string> recorded = {"-3/WIP/0", "40/APPROVED/0", "41/APPROVED/0"};
        ASSERT_EQ(rows(), recorded);
        const std::size_t batchesBefore = journalServer.batches().size();

        // The server answers only after the kill.
        if (c.point == Point::WhileServerHoldsBatch) journalServer.setDelay(60);
        {
            Runner runner(c.point == Point::BeforeUpload            ? "before-upload"
                          : c.point == Point::AfterReplyBeforeMarks ? "after-reply"
                                                                    : "");
            ASSERT_TRUE(runner.started());
            ASSERT_EQ(runner.waitFor("ready"), "ready");
            if (c.point == Point::WhileServerHoldsBatch) {
                ASSERT_TRUE(journalServer.waitForBatches(batchesBefore + 1, 20));
            }
            if (c.point == Point::AfterReplyBeforeMarks) {
                ASSERT_EQ(runner.waitFor("reply-read"), "reply-read");
            }
            EXPECT_TRUE(runner.killNow());
            journalServer.setDelay(0);
        }
        // Killed: nothing marked, nothing lost.
        EXPECT_EQ(rows(), recorded);
        EXPECT_EQ(journalServer.batches().size(), batchesBefore + (c.point == Point::BeforeUpload ? 0 : 1));

        {
            Runner next("");
            ASSERT_EQ(next.waitFor("done"), "done 2");
        }
        EXPECT_EQ(rows(), std::vector<std::string>{"-3/WIP/1"});
        {
            // Confirmed rows are never sent again.
            Runner again("");
            ASSERT_EQ(again.waitFor("done"), "done 1");
        }
        const auto counts = receipts();
        for (const std::string row : {"-3/WIP", "40/APPROVED", "41/APPROVED"}) {
            const int sent = counts.count(row) ? counts.at(row) : 0;
            EXPECT_EQ(sent, c.timesSent) << row;
        }

        // Next case from a clean journal and server.
        relaunch();
        CoreDataHelper::removeTimelogs(CoreDataHelper::retrieveWIPtimelogs());
        ASSERT_TRUE(rows().empty());
        journalServer.clear();
    }
}

}  // namespace sync_kill_test
