#include "tests/support/FakeJournalServer.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "platform/xml/Document.h"
#include "platform/xml/Escaping.h"

namespace platform::testing {

struct FakeJournalServer::State {
    mutable std::mutex mutex;
    mutable std::condition_variable arrived;
    std::function<std::string(const Row&)> codes;
    std::optional<std::size_t> limit;
    Failure failure = Failure::None;
    std::string faultMessage;
    double delay = 0;
    std::map<std::string, std::string> others;
    std::vector<Batch> batches;
    std::string contractNamespace;
};

namespace {

constexpr const char* kXml = "text/xml; charset=utf-8";

std::string operationOf(const RecordedRequest& request, const std::string& contractNamespace) {
    std::string action = request.header("SOAPAction").value_or("");
    if (action.size() >= 2 && action.front() == '"' && action.back() == '"') action = action.substr(1, action.size() - 2);
    if (!action.starts_with(contractNamespace + "ISynchronize/")) return "";
    return action.substr(contractNamespace.size() + std::string("ISynchronize/").size());
}

// The rows of a request body; each element's text as sent is cut from the body itself.
FakeJournalServer::Batch rowsOf(const std::string& body) {
    FakeJournalServer::Batch rows;
    auto document = xml::Document::parse(std::string_view(body));
    if (!document) return rows;
    const auto* list = document->root().find({"Body", "OfflineSyncTimelog", "ObjOffline_SyncTimeLog"});
    if (!list) return rows;
    std::size_t at = 0;
    for (const auto* element : list->children()) {
        FakeJournalServer::Row row;
        row.serviceOrder = element->textOfFirstChild("ServiceOrder").value_or("");
        row.task = element->textOfFirstChild("Task").value_or("");
        row.status = element->textOfFirstChild("TaskStatus").value_or("");
        row.start = element->textOfFirstChild("StartTime").value_or("");
        const std::size_t begin = body.find("<d4p1:Offline_SyncTimeLog>", at);
        static constexpr std::string_view kClose = "</d4p1:Offline_SyncTimeLog>";
        const std::size_t end = body.find(kClose, begin);
        if (begin != std::string::npos && end != std::string::npos) {
            row.element = body.substr(begin, end + kClose.size() - begin);
            at = end;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

FakeJournalServer::FakeJournalServer(FakeBackOffice& office) : state_(std::make_shared<State>()) {
    state_->contractNamespace = office.contractNamespace();
    setCodes({});
    office.server().on("/ServiceManager/Synchronize.svc", [state = state_, &office](const RecordedRequest& request) {
        const std::string operation = operationOf(request, state->contractNamespace);
        FakeReply reply;
        reply.contentType = kXml;
        std::unique_lock lock(state->mutex);
        reply.delaySeconds = state->delay;
        if (operation != "OfflineSyncTimelog") {
            auto other = state->others.find(operation);
            if (other == state->others.end()) {
                reply.status = 500;
                reply.body = FakeBackOffice::faultEnvelope("ContractFilter mismatch");
            } else {
                reply.body = office.resultEnvelope(operation, other->second);
            }
            return reply;
        }
        Batch rows = rowsOf(request.body);
        std::string codes;
        std::size_t answered = 0;
        for (const auto& row : rows) {
            if (state->limit && answered == *state->limit) break;
            codes += "<string>" + xml::escape(state->codes(row)) + "</string>";
            ++answered;
        }
        state->batches.push_back(std::move(rows));
        state->arrived.notify_all();
        switch (state->failure) {
        case Failure::None:
            reply.body = office.resultEnvelope("OfflineSyncTimelog", codes);
            break;
        case Failure::Fault:
            reply.status = 500;
            reply.body = FakeBackOffice::faultEnvelope(state->faultMessage);
            break;
        case Failure::DropConnection:
            reply.body = office.resultEnvelope("OfflineSyncTimelog", codes);
            reply.dropConnection = true;
            break;
        case Failure::NoResult:
            reply.body = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body/></s:Envelope>";
            break;
        }
        return reply;
    });
}

FakeJournalServer::~FakeJournalServer() = default;

void FakeJournalServer::setCodes(std::function<std::string(const Row&)> codes) {
    if (!codes) codes = [](const Row& row) { return std::string(row.status == "WIP" ? "0" : "1"); };
    std::lock_guard lock(state_->mutex);
    state_->codes = std::move(codes);
}

void FakeJournalServer::setCodeLimit(std::optional<std::size_t> count) {
    std::lock_guard lock(state_->mutex);
    state_->limit = count;
}

void FakeJournalServer::setFailure(Failure failure, std::string faultMessage) {
    std::lock_guard lock(state_->mutex);
    state_->failure = failure;
    state_->faultMessage = std::move(faultMessage);
}

void FakeJournalServer::setDelay(double seconds) {
    std::lock_guard lock(state_->mutex);
    state_->delay = seconds;
}

void FakeJournalServer::reply(const std::string& operation, std::string resultXml) {
    std::lock_guard lock(state_->mutex);
    state_->others[operation] = std::move(resultXml);
}

std::vector<FakeJournalServer::Batch> FakeJournalServer::batches() const {
    std::lock_guard lock(state_->mutex);
    return state_->batches;
}

std::vector<std::string> FakeJournalServer::received() const {
    std::vector<std::string> out;
    for (const auto& batch : batches()) {
        for (const auto& row : batch) out.push_back(row.task + "/" + row.status);
    }
    return out;
}

bool FakeJournalServer::waitForBatches(std::size_t count, double seconds) const {
    std::unique_lock lock(state_->mutex);
    return state_->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                    [&] { return state_->batches.size() >= count; });
}

void FakeJournalServer::clear() {
    std::lock_guard lock(state_->mutex);
    state_->batches.clear();
}

}  // namespace platform::testing
