#include "platform/net/TransferEngine.h"

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Paths.h"
#include "platform/Testing.h"
#include "platform/net/Reachability.h"
#include "platform/net/Session.h"
#include "platform/net/URLError.h"

namespace platform::net {

namespace {

using Bytes = std::vector<std::uint8_t>;
using SteadyTime = MonotonicClock::time_point;

constexpr long kMaxRedirects = 16;
constexpr int kBusyPollMs = 20;    // while transfers run: how often time-outs are checked
constexpr int kIdlePollMs = 1000;

double secondsBetween(SteadyTime from, SteadyTime to) {
    return std::chrono::duration<double>(to - from).count();
}

int errorCodeFor(CURLcode code) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return URLError::UnsupportedURL;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return URLError::CannotFindHost;
        case CURLE_COULDNT_CONNECT: return URLError::CannotConnectToHost;
        case CURLE_OPERATION_TIMEDOUT: return URLError::TimedOut;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_ISSUER_ERROR: return URLError::ServerCertificateUntrusted;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_USE_SSL_FAILED: return URLError::SecureConnectionFailed;
        case CURLE_TOO_MANY_REDIRECTS: return URLError::HTTPTooManyRedirects;
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM: return URLError::NetworkConnectionLost;
        case CURLE_WEIRD_SERVER_REPLY: return URLError::BadServerResponse;
        case CURLE_WRITE_ERROR: return URLError::CannotWriteToFile;
        case CURLE_READ_ERROR: return URLError::FileDoesNotExist;
        case CURLE_ABORTED_BY_CALLBACK: return URLError::Cancelled;
        default: return URLError::Unknown;
    }
}

std::string hostOf(const std::string& url) {
    std::string host;
    CURLU* handle = curl_url();
    if (curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* part = nullptr;
        if (curl_url_get(handle, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) host = part;
        curl_free(part);
    }
    curl_url_cleanup(handle);
    return host;
}

std::string trim(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

// One running transfer. Lives on the worker thread only.
struct Transfer {
    std::shared_ptr<Task> task;
    std::shared_ptr<Session> session;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;

    HttpHeaders pendingHeaders;
    bool responseSeen = false;
    std::optional<Response> response;
    Bytes collected;  // body for a data completion handler

    FILE* uploadFile = nullptr;
    std::size_t uploadOffset = 0;
    std::int64_t uploadTotal = 0;
    std::int64_t uploadSent = 0;

    FILE* downloadFile = nullptr;
    std::filesystem::path downloadPath;

    double idleTimeout = 60;
    double resourceTimeout = 0;
    SteadyTime started;
    SteadyTime lastActivity;

    bool hasCompletion() const {
        return task->kind() == Task::Kind::Download ? static_cast<bool>(task->downloadCompletion_)
                                                    : static_cast<bool>(task->dataCompletion_);
    }

    template <class F>
    void post(F&& work) {
        session->delegateQueue()->async(std::forward<F>(work));
    }

    void noteResponse();
    void release();

    static size_t onHeader(char* data, size_t size, size_t count, void* user);
    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onReadBody(char* buffer, size_t size, size_t count, void* user);
    static int onSeekBody(void* user, curl_off_t offset, int origin);
};

struct TransferEngine::State {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::pair<bool, std::shared_ptr<Task>>> commands;  // (cancel?, task)
    bool discardRequested = false;
    std::uint64_t discardGeneration = 0;
    bool stopping = false;
    std::size_t active = 0;

    CURLM* multi = nullptr;
    std::thread worker;
    // Worker-only.
    std::map<Task*, std::unique_ptr<Transfer>> transfers;

    void run();
    void begin(const std::shared_ptr<Task>& task);
    void finish(Transfer& transfer, std::optional<int> errorCode);
    void remove(Task* key);
};

void Transfer::noteResponse() {
    if (responseSeen) return;
    responseSeen = true;
    Response r;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.statusCode = static_cast<int>(status);
    r.headers = pendingHeaders;
    char* effective = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective);
    r.url = effective ? effective : task->request_.url;
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    r.expectedContentLength = length;
    response = r;
    task->bytesExpectedToReceive_ = length;
    {
        std::lock_guard lock(task->mutex_);
        task->response_ = r;
    }
    if (task->kind() != Task::Kind::Download && !hasCompletion()) {
        post([session = session, task = task, r] {
            if (auto delegate = session->delegate()) delegate->didReceiveResponse(session, task, r);
        });
    }
}

void Transfer::release() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headerList) curl_slist_free_all(headerList);
    headerList = nullptr;
    if (uploadFile) std::fclose(uploadFile);
    uploadFile = nullptr;
    if (downloadFile) std::fclose(downloadFile);
    downloadFile = nullptr;
}

size_t Transfer::onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->lastActivity = MonotonicClock::now();
    std::string_view line(data, length);
    if (line.starts_with("HTTP/")) {
        // A new status line: a redirect or an interim reply came before.
        t->pendingHeaders = HttpHeaders();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        t->pendingHeaders.add(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return length;
}

size_t Transfer::onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    t->lastActivity = MonotonicClock::now();
    t->noteResponse();
    const auto total = (t->task->bytesReceived_ += static_cast<std::int64_t>(length));
    const auto expected = t->task->bytesExpectedToReceive_.load();
    if (t->task->kind() == Task::Kind::Download) {
        if (!t->downloadFile || std::fwrite(data, 1, length, t->downloadFile) != length) return 0;
        t->post([session = t->session, task = t->task, n = static_cast<std::int64_t>(length), total, expected] {
            if (auto delegate = session->delegate()) delegate->didWriteData(session, task, n, total, expected);
        });
    } else if (t->hasCompletion()) {
        t->collected.insert(t->collected.end(), data, data + length);
    } else {
        t->post([session = t->session, task = t->task, chunk = Bytes(data, data + length)] {
            if (auto delegate = session->delegate()) delegate->didReceiveData(session, task, chunk);
        });
    }
    return length;
}

size_t Transfer::onReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t room = size * count;
    size_t n = 0;
    if (t->uploadFile) {
        n = std::fread(buffer, 1, room, t->uploadFile);
        if (n == 0 && std::ferror(t->uploadFile)) return CURL_READFUNC_ABORT;
    } else {
        const Bytes& body = t->task->request_.body;
        n = std::min(room, body.size() - t->uploadOffset);
        if (n > 0) std::memcpy(buffer, body.data() + t->uploadOffset, n);
        t->uploadOffset += n;
    }
    if (n > 0) {
        t->lastActivity = MonotonicClock::now();
        t->uploadSent += static_cast<std::int64_t>(n);
        t->task->bytesSent_ = t->uploadSent;
        t->post([session = t->session, task = t->task, sent = static_cast<std::int64_t>(n), total = t->uploadSent,
                 expected = t->uploadTotal] {
            if (auto delegate = session->delegate()) delegate->didSendBodyData(session, task, sent, total, expected);
        });
    }
    return n;
}

int Transfer::onSeekBody(void* user, curl_off_t offset, int origin) {
    auto* t = static_cast<Transfer*>(user);
    if (origin != SEEK_SET) return CURL_SEEKFUNC_CANTSEEK;
    t->uploadSent = offset;
    if (t->uploadFile) return std::fseek(t->uploadFile, static_cast<long>(offset), SEEK_SET) == 0 ? CURL_SEEKFUNC_OK : CURL_SEEKFUNC_FAIL;
    if (offset < 0 || static_cast<std::size_t>(offset) > t->task->request_.body.size()) return CURL_SEEKFUNC_FAIL;
    t->uploadOffset = static_cast<std::size_t>(offset);
    return CURL_SEEKFUNC_OK;
}

namespace {

std::filesystem::path makeDownloadFile(FILE** file) {
    std::error_code ignored;
    auto folder = Paths::temporary();
    std::filesystem::create_directories(folder, ignored);
    std::string pattern = (folder / "download-XXXXXX.tmp").string();
    int fd = mkstemps(pattern.data(), 4);
    if (fd < 0) return {};
    *file = fdopen(fd, "wb");
    if (!*file) {
        ::close(fd);
        return {};
    }
    return pattern;
}

}  // namespace

TransferEngine& TransferEngine::instance() {
    static TransferEngine* engine = [] {
        auto* made = new TransferEngine();
        testing::addResetHook("platform.net.transfers", [] { TransferEngine::instance().discardAll(); });
        return made;
    }();
    // Stops the worker before the process tears down the queues it posts to.
    static struct Stopper {
        ~Stopper() {
            auto* state = engine->state_;
            {
                std::lock_guard lock(state->mutex);
                state->stopping = true;
            }
            curl_multi_wakeup(state->multi);
            if (state->worker.joinable()) state->worker.join();
        }
    } stopper;
    return *engine;
}

TransferEngine::TransferEngine() : state_(new State) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    state_->multi = curl_multi_init();
    state_->worker = std::thread([state = state_] { state->run(); });
}

void TransferEngine::start(std::shared_ptr<Task> task) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->commands.emplace_back(false, std::move(task));
    }
    curl_multi_wakeup(state_->multi);
}

void TransferEngine::cancel(std::shared_ptr<Task> task) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping) return;
        state_->commands.emplace_back(true, std::move(task));
    }
    curl_multi_wakeup(state_->multi);
}

void TransferEngine::discardAll() {
    std::unique_lock lock(state_->mutex);
    if (state_->stopping) return;
    state_->discardRequested = true;
    const auto generation = state_->discardGeneration;
    curl_multi_wakeup(state_->multi);
    state_->changed.wait(lock, [&] { return state_->discardGeneration != generation || state_->stopping; });
}

std::size_t TransferEngine::activeCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->active;
}

void TransferEngine::State::run() {
    for (;;) {
        std::deque<std::pair<bool, std::shared_ptr<Task>>> pending;
        bool discard = false;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            pending.swap(commands);
            discard = discardRequested;
            discardRequested = false;
        }
        if (discard) {
            for (auto& [key, transfer] : transfers) {
                curl_multi_remove_handle(multi, transfer->easy);
                transfer->release();
                if (!transfer->downloadPath.empty()) {
                    std::error_code ignored;
                    std::filesystem::remove(transfer->downloadPath, ignored);
                }
            }
            transfers.clear();
            pending.clear();
            std::lock_guard lock(mutex);
            active = 0;
            ++discardGeneration;
            changed.notify_all();
        }
        for (auto& [isCancel, task] : pending) {
            if (!isCancel) {
                begin(task);
            } else if (auto it = transfers.find(task.get()); it != transfers.end()) {
                finish(*it->second, URLError::Cancelled);
            }
        }

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (!transfer) continue;
            const CURLcode code = message->data.result;
            finish(*transfer, code == CURLE_OK ? std::nullopt : std::optional<int>(errorCodeFor(code)));
        }

        // Our own time-outs, finer than curl's whole-second low-speed limit.
        const auto now = MonotonicClock::now();
        std::vector<Transfer*> expired;
        for (auto& [key, transfer] : transfers) {
            if (secondsBetween(transfer->lastActivity, now) > transfer->idleTimeout ||
                (transfer->resourceTimeout > 0 && secondsBetween(transfer->started, now) > transfer->resourceTimeout)) {
                expired.push_back(transfer.get());
            }
        }
        for (Transfer* transfer : expired) finish(*transfer, URLError::TimedOut);

        curl_multi_poll(multi, nullptr, 0, transfers.empty() ? kIdlePollMs : kBusyPollMs, nullptr);
    }
    for (auto& [key, transfer] : transfers) {
        curl_multi_remove_handle(multi, transfer->easy);
        transfer->release();
    }
    transfers.clear();
}

void TransferEngine::State::begin(const std::shared_ptr<Task>& task) {
    auto session = task->session();
    auto transfer = std::make_unique<Transfer>();
    transfer->task = task;
    transfer->session = session;
    transfer->started = transfer->lastActivity = MonotonicClock::now();
    Transfer* t = transfer.get();
    const Request& request = task->request_;

    {
        std::lock_guard lock(mutex);
        ++active;
    }
    if (!session) {
        // Nobody left to tell.
        std::lock_guard lock(mutex);
        --active;
        return;
    }
    transfers.emplace(task.get(), std::move(transfer));

    bool cancelled = false;
    {
        std::lock_guard lock(task->mutex_);
        cancelled = task->cancelRequested_;
    }
    if (cancelled) return finish(*t, URLError::Cancelled);
    if (Reachability::statusForHost(hostOf(request.url)) == NetworkStatus::NotReachable) {
        return finish(*t, URLError::NotConnectedToInternet);
    }

    const SessionConfiguration& configuration = session->configuration();
    t->idleTimeout = request.timeoutInterval.value_or(configuration.timeoutIntervalForRequest);
    if (!(t->idleTimeout > 0)) t->idleTimeout = configuration.timeoutIntervalForRequest;
    t->resourceTimeout = configuration.timeoutIntervalForResource;

    CURL* easy = curl_easy_init();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The idle time-out: connecting, then any silence longer than it.
    const long idleMs = static_cast<long>(std::ceil(t->idleTimeout * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, idleMs);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, static_cast<long>(std::ceil(t->idleTimeout))));
    if (t->resourceTimeout > 0 && t->resourceTimeout < 1e9) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::ceil(t->resourceTimeout * 1000)));
    }
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);

    // Headers: the request's own, then the configuration's for fields it leaves out. Curl
    // computes Content-Length itself; "Expect:" keeps it from waiting for a 100 reply.
    HttpHeaders headers = request.headers;
    for (const auto& [name, value] : configuration.httpAdditionalHeaders.entries()) {
        if (!headers.contains(name)) headers.set(name, value);
    }
    // Curl's own form content type is not sent either: a body goes out as the caller typed it.
    headers.remove("Content-Length");
    headers.set("Expect", "");
    if (!headers.contains("Content-Type")) headers.set("Content-Type", "");
    for (const auto& [name, value] : headers.entries()) {
        // "Name:" drops a header curl would add; "Name;" sends it empty.
        const bool suppress = value.empty() && (HttpHeaders::sameName(name, "Expect") || HttpHeaders::sameName(name, "Content-Type"));
        std::string line = suppress ? name + ":" : value.empty() ? name + ";" : name + ": " + value;
        t->headerList = curl_slist_append(t->headerList, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);

    const std::string& method = request.method.empty() ? std::string("GET") : request.method;
    const bool hasBody = task->uploadFile_.has_value() || !request.body.empty() || method == "POST" || method == "PUT" ||
                         method == "PATCH";
    if (method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (hasBody) {
        if (task->uploadFile_) {
            t->uploadFile = std::fopen(task->uploadFile_->c_str(), "rb");
            if (!t->uploadFile) return finish(*t, URLError::FileDoesNotExist);
            t->uploadTotal = task->bytesExpectedToSend_;
        } else {
            t->uploadTotal = static_cast<std::int64_t>(request.body.size());
        }
        task->bytesExpectedToSend_ = t->uploadTotal;
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->uploadTotal));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Transfer::onReadBody);
        curl_easy_setopt(easy, CURLOPT_READDATA, t);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &Transfer::onSeekBody);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, t);
        if (method != "POST") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    } else if (method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
    }

    if (task->kind() == Task::Kind::Download) {
        t->downloadPath = makeDownloadFile(&t->downloadFile);
        if (t->downloadPath.empty()) return finish(*t, URLError::CannotCreateFile);
    }
    curl_multi_add_handle(multi, easy);
}

void TransferEngine::State::finish(Transfer& t, std::optional<int> errorCode) {
    auto task = t.task;
    auto session = t.session;
    if (t.easy) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0) t.noteResponse();
    }
    if (t.downloadFile) {
        if (std::fclose(t.downloadFile) != 0 && !errorCode) errorCode = URLError::CannotWriteToFile;
        t.downloadFile = nullptr;
    }
    std::optional<Error> error;
    {
        std::lock_guard lock(task->mutex_);
        if (task->cancelRequested_) errorCode = URLError::Cancelled;
        if (errorCode) error = URLError::make(*errorCode, task->request_.url);
        task->error_ = error;
        task->state_ = Task::State::Completed;
    }
    auto response = t.response;
    auto downloadPath = t.downloadPath;
    auto collected = std::move(t.collected);
    if (t.easy) curl_multi_remove_handle(multi, t.easy);
    remove(task.get());  // t is gone from here on

    session->delegateQueue()->async([session, task, error, response, downloadPath, collected = std::move(collected)] {
        // Even when a handler throws, the task counts as done (the session's invalidation
        // waits for it), the handlers, which often hold what made the task, are let go and
        // the downloaded file goes.
        struct Done {
            const std::shared_ptr<Session>& session;
            const std::shared_ptr<Task>& task;
            const std::filesystem::path& downloadPath;
            ~Done() {
                std::error_code ignored;
                if (!downloadPath.empty()) std::filesystem::remove(downloadPath, ignored);
                task->dataCompletion_ = nullptr;
                task->downloadCompletion_ = nullptr;
                session->taskFinished(task);
            }
        } done{session, task, downloadPath};
        auto delegate = session->delegate();
        std::error_code ignored;
        if (task->kind() == Task::Kind::Download) {
            if (!error) {
                if (task->downloadCompletion_) {
                    task->downloadCompletion_(downloadPath, response, std::nullopt);
                } else if (delegate) {
                    delegate->didFinishDownloadingToURL(session, task, downloadPath);
                }
            } else if (task->downloadCompletion_) {
                task->downloadCompletion_(std::nullopt, response, error);
            }
            if (!downloadPath.empty()) std::filesystem::remove(downloadPath, ignored);
            if (!task->downloadCompletion_ && delegate) delegate->didCompleteWithError(session, task, error);
        } else if (task->dataCompletion_) {
            task->dataCompletion_(collected, response, error);
        } else if (delegate) {
            delegate->didCompleteWithError(session, task, error);
        }
    });
}

void TransferEngine::State::remove(Task* key) {
    auto it = transfers.find(key);
    if (it == transfers.end()) return;
    it->second->release();
    transfers.erase(it);
    std::lock_guard lock(mutex);
    if (active > 0) --active;
}

}  // namespace platform::net
