// Opens the app's store in $CORVANTA_HOME, signs in the given technician and runs the upload
// of the offline journal against the back office whose address the store keeps. Says "ready"
// once the store is open and "done" when the upload has ended, then exits.
// Usage: corvanta-sync-runner <company> <employee number>
// CORVANTA_SYNC_HOLD=before-upload: waits to be killed after "ready", before anything is sent.
// CORVANTA_SYNC_HOLD=after-reply: says "reply-read" once the journal reply has been read and
// waits to be killed before its rows are marked.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/store/CoreDataStack.h"
#include "app/shell/AppDelegate.h"
#include "platform/RunLoop.h"

namespace {

void say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

[[noreturn]] void waitToBeKilled() {
    for (;;) pause();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <company> <employee number>\n", argv[0]);
        return 2;
    }
    platform::RunLoop::main().adoptCurrentThread();
    auto app = corvanta::AppDelegate::shared();
    app->isloggedin = true;
    app->emp->setDict({{"Company", platform::Value(argv[1])},
                       {"EmployeeNo", platform::Value(argv[2])},
                       {"ServiceCenter", platform::Value("SC1")},
                       {"EmployeeName", platform::Value("Sync Runner")},
                       {"AccessToken", platform::Value("runner-token")},
                       {"TimeZoneOffset", platform::Value(0)}});
    if (!corvanta::CoreDataStack::shared()->managedObjectContext()) {
        std::fprintf(stderr, "store cannot be opened\n");
        return 1;
    }
    const char* hold = std::getenv("CORVANTA_SYNC_HOLD");
    const std::string holdAt = hold ? hold : "";
    say("ready");
    if (holdAt == "before-upload") waitToBeKilled();
    if (holdAt == "after-reply") {
        corvanta::SyncUpload::setReplyReadHook([] {
            say("reply-read");
            waitToBeKilled();
        });
    }
    corvanta::SyncUpload::create()->upload(corvanta::Sync::create(), true, false,
                                           [](corvanta::Sync::UploadOutcome outcome) {
                                               std::printf("done %d\n", static_cast<int>(outcome));
                                               std::fflush(stdout);
                                               std::_Exit(0);
                                           });
    platform::RunLoop::main().run();
    return 0;
}
