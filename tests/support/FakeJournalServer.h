#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/FakeBackOffice.h"

namespace platform::testing {

// The back office's synchronisation service as far as the offline journal goes: it takes over
// "ServiceManager/Synchronize.svc" of a FakeBackOffice, reads every OfflineSyncTimelog batch
// (recorded as applied when it arrives, as a server that commits before it answers) and
// answers one result code per row, or fails as told. Other operations of the service answer
// what reply() registered, else a contract fault.
class FakeJournalServer {
public:
    struct Row {
        std::string serviceOrder, task, status, start;
        std::string element;  // the row's element as sent
    };
    using Batch = std::vector<Row>;

    enum class Failure { None, Fault, DropConnection, NoResult };

    explicit FakeJournalServer(FakeBackOffice& office);
    ~FakeJournalServer();

    // The code a row gets; by default "0" for running rows and "1" for anything else.
    void setCodes(std::function<std::string(const Row&)> codes);
    // Answers only the first `count` codes (a reply cut short); nullopt answers all.
    void setCodeLimit(std::optional<std::size_t> count);
    void setFailure(Failure failure, std::string faultMessage = "ServerBusy");
    void setDelay(double seconds);
    void reply(const std::string& operation, std::string resultXml);

    std::vector<Batch> batches() const;
    // "task/status" of every row received, over all batches, in order.
    std::vector<std::string> received() const;
    bool waitForBatches(std::size_t count, double seconds = 10.0) const;
    // Forgets the batches received.
    void clear();

    FakeJournalServer(const FakeJournalServer&) = delete;
    FakeJournalServer& operator=(const FakeJournalServer&) = delete;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::testing
