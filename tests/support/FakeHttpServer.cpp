#include "tests/support/FakeHttpServer.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace platform::testing {

namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("fake server certificate: ") + what);
}

bool addExtension(X509* certificate, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (!extension) return false;
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A fresh P-256 key and a self-signed certificate for the loopback names, as PEM files.
// Fixed validity years keep the clock out of it.
void writeSelfSignedIdentity(const std::filesystem::path& certificatePath, const std::filesystem::path& keyPath) {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    require(key != nullptr, "key");
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    require(certificate != nullptr, "certificate");
    X509* cert = certificate.get();
    require(X509_set_version(cert, X509_VERSION_3) == 1, "version");
    require(ASN1_INTEGER_set(X509_get_serialNumber(cert), 1) == 1, "serial");
    require(ASN1_TIME_set_string_X509(X509_getm_notBefore(cert), "20000101000000Z") == 1, "not before");
    require(ASN1_TIME_set_string_X509(X509_getm_notAfter(cert), "20991231235959Z") == 1, "not after");
    X509_NAME* name = X509_get_subject_name(cert);
    require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                                       -1, -1, 0) == 1,
            "name");
    require(X509_set_issuer_name(cert, name) == 1, "issuer");
    require(X509_set_pubkey(cert, key.get()) == 1, "public key");
    require(addExtension(cert, NID_basic_constraints, "critical,CA:TRUE"), "basic constraints");
    require(addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign"), "key usage");
    require(addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"), "alternative names");
    require(X509_sign(cert, key.get(), EVP_sha256()) > 0, "signature");

    std::unique_ptr<BIO, decltype(&BIO_free)> certificateFile(BIO_new_file(certificatePath.c_str(), "w"), &BIO_free);
    require(certificateFile && PEM_write_bio_X509(certificateFile.get(), cert) == 1, "writing the certificate");
    std::unique_ptr<BIO, decltype(&BIO_free)> keyFile(BIO_new_file(keyPath.c_str(), "w"), &BIO_free);
    require(keyFile &&
                PEM_write_bio_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
            "writing the key");
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) return value;
    }
    return std::nullopt;
}

struct FakeHttpServer::Impl {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool tls = false;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    Handler fallback;
    std::vector<RecordedRequest> requests;

    void handle(const httplib::Request& request, httplib::Response& response) {
        RecordedRequest recorded;
        recorded.method = request.method;
        recorded.path = request.path;
        if (auto at = request.target.find('?'); at != std::string::npos) recorded.query = request.target.substr(at + 1);
        for (const auto& [name, value] : request.headers) recorded.headers.emplace_back(name, value);
        recorded.body = request.body;

        Handler handler;
        {
            std::lock_guard lock(mutex);
            requests.push_back(recorded);
            auto it = handlers.find(recorded.path);
            handler = it != handlers.end() ? it->second : fallback;
        }
        changed.notify_all();

        FakeReply reply;
        if (handler) {
            reply = handler(recorded);
        } else {
            reply.status = 404;
            reply.body = "Not Found";
        }
        if (reply.delaySeconds > 0) {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return stopping; });
        }

        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.dropConnection) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            response.set_content_provider(body->size(), reply.contentType,
                                          [body](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) sink.write(body->data(), body->size() / 2);
                                              return false;  // closes the connection mid-body
                                          });
        } else {
            response.set_content(reply.body, reply.contentType);
        }
    }
};

FakeHttpServer::FakeHttpServer() : impl_(std::make_unique<Impl>()) {
    impl_->server = std::make_unique<httplib::Server>();
    start();
}

FakeHttpServer::FakeHttpServer(const std::filesystem::path& tlsFolder) : impl_(std::make_unique<Impl>()) {
    std::filesystem::create_directories(tlsFolder);
    const auto certificatePath = tlsFolder / "server-certificate.pem";
    const auto keyPath = tlsFolder / "server-key.pem";
    writeSelfSignedIdentity(certificatePath, keyPath);
    auto server = std::make_unique<httplib::SSLServer>(certificatePath.c_str(), keyPath.c_str());
    if (!server->is_valid()) throw std::runtime_error("fake server: TLS set-up failed");
    impl_->server = std::move(server);
    impl_->tls = true;
    start();
}

void FakeHttpServer::start() {
    auto* impl = impl_.get();
    auto handler = [impl](const httplib::Request& request, httplib::Response& response) { impl->handle(request, response); };
    const char* any = R"(/.*)";
    impl->server->Get(any, handler);
    impl->server->Post(any, handler);
    impl->server->Put(any, handler);
    impl->server->Patch(any, handler);
    impl->server->Delete(any, handler);
    impl->server->Options(any, handler);
    // One request per connection: an idle kept-alive connection would hold stop() for seconds.
    impl->server->set_keep_alive_max_count(1);
    impl->server->set_payload_max_length(256u * 1024 * 1024);
    impl->port = impl->server->bind_to_any_port("127.0.0.1");
    if (impl->port <= 0) throw std::runtime_error("fake server: no loopback port");
    impl->thread = std::thread([impl] { impl->server->listen_after_bind(); });
    // stop() only takes effect once the listening loop runs.
    for (int i = 0; i < 5000 && !impl->server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeHttpServer::~FakeHttpServer() {
    stop();
}

void FakeHttpServer::stop() {
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping && !impl_->thread.joinable()) return;
        impl_->stopping = true;
    }
    impl_->changed.notify_all();
    if (impl_->thread.joinable()) {
        impl_->server->stop();
        impl_->thread.join();
    }
}

int FakeHttpServer::port() const {
    return impl_->port;
}

std::string FakeHttpServer::baseUrl() const {
    return (impl_->tls ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

std::string FakeHttpServer::url(std::string_view path) const {
    std::string result = baseUrl();
    if (path.empty() || path.front() != '/') result += '/';
    result += path;
    return result;
}

void FakeHttpServer::on(std::string path, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[std::move(path)] = std::move(handler);
}

void FakeHttpServer::reply(std::string path, FakeReply reply) {
    on(std::move(path), [reply = std::move(reply)](const RecordedRequest&) { return reply; });
}

void FakeHttpServer::setFallback(Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->fallback = std::move(handler);
}

std::vector<RecordedRequest> FakeHttpServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::size_t FakeHttpServer::requestCount() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests.size();
}

bool FakeHttpServer::waitForRequests(std::size_t count, double seconds) const {
    std::unique_lock lock(impl_->mutex);
    return impl_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return impl_->requests.size() >= count; });
}

}  // namespace platform::testing
