#include "QuilletFramework/FormManager.h"

#include "Brindle/LogManager/BrindleLogManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "QuilletFramework/QuilletDelegateForZembla.h"
#include "platform/DispatchQueue.h"
#include "platform/UserDefaults.h"
#include "platform/Shared.h"

namespace quillet {

namespace {

// An empty store with nothing to send or fetch; answers on the main queue.
class EmptyService final : public FormManager::Service {
public:
    void hasLocalTransactions(const FormRepositoryConfiguration&, FormManager::ResultCompletion completion) override {
        answer([completion] { completion(false); });
    }
    void submitLocalTransactions(const FormRepositoryConfiguration&,
                                 FormManager::ResultCompletion completion) override {
        answer([completion] { completion(true); });
    }
    void syncOfflineData(const FormRepositoryConfiguration&, FormManager::ResultCompletion completion) override {
        answer([completion] { completion(true); });
    }
    void downloadOfflineData(const FormRepositoryConfiguration&,
                             FormManager::DownloadCompletion completion) override {
        answer([completion] { completion(true, 0, std::nullopt); });
    }

private:
    static void answer(std::function<void()> work) { platform::DispatchQueue::main()->async(std::move(work)); }
};

}  // namespace

void FormManager::Service::rootViewController(const FormRepositoryConfiguration&, RootCompletion completion) {
    platform::DispatchQueue::main()->async(
        [completion = std::move(completion)] { completion(nullptr, nullptr, std::string(kServiceDownStatus)); });
}

void FormManager::Service::deleteMediaFilesBefore(int) {}

void FormManager::Service::deleteAllData() {}

std::vector<platform::Value::Dictionary> FormManager::Service::inProgressTransactions() { return {}; }

FormManager::FormManager() : service_(std::make_shared<EmptyService>()) {}

std::shared_ptr<FormManager> FormManager::shared() {
    return platform::shared<FormManager>();
}

void FormManager::setFormConfigWithFormRepositoryConfig(std::shared_ptr<FormRepositoryConfiguration> config) {
    config_ = std::move(config);
    keyboardHandling_ = true;
}

const FormRepositoryConfiguration& FormManager::config() const {
    return config_ ? *config_ : *FormRepositoryConfiguration::shared();
}

void FormManager::setService(std::shared_ptr<Service> service) {
    service_ = service ? std::move(service) : std::make_shared<EmptyService>();
}

void FormManager::checkSubmitRequestRequiredWithCompletion(ResultCompletion completion) {
    if (!completion) return;
    service_->hasLocalTransactions(config(), std::move(completion));
}

void FormManager::syncLocalTransactionsToServerWithCompletion(ResultCompletion completion) {
    if (!completion) return;
    service_->submitLocalTransactions(config(), std::move(completion));
}

void FormManager::syncDataForOfflineModeWithCompletion(ResultCompletion completion) {
    if (!completion) return;
    service_->syncOfflineData(config(), std::move(completion));
}

void FormManager::downloadOfflineModeDataWithCompletion(DownloadCompletion completion) {
    if (!completion || config().serviceOrderDetailsList().empty()) return;
    service_->downloadOfflineData(config(), std::move(completion));
}

void FormManager::getRootViewControllerWithCompletion(RootCompletion completion) {
    if (!completion) return;
    service_->rootViewController(config(), std::move(completion));
}

void FormManager::setQuilletDelegateForZembla(std::shared_ptr<QuilletDelegateForZembla> delegate) {
    delegate_ = std::move(delegate);
}

std::shared_ptr<QuilletDelegateForZembla> FormManager::quilletDelegateForZembla() const { return delegate_; }

void FormManager::deleteAllMediaFilesBeforeNDays(int days) { service_->deleteMediaFilesBefore(days); }

void FormManager::deleteAllQuilletDataWithCompletion(ResultCompletion completion) {
    service_->deleteAllData();
    if (completion) completion(true);
}

void FormManager::deleteUserDefaultRecords() {
    auto defaults = platform::UserDefaults::standard();
    for (const char* key : {kJWTDefaultsKey, kLocalizationDefaultsKey, kLastSyncDefaultsKey}) defaults->remove(key);
    defaults->synchronize();
}

void FormManager::createInProgressTransactionLog() {
    auto transactions = service_->inProgressTransactions();
    if (transactions.empty()) return;
    brindle::BrindleLogManager::shared()->inProgressTransactionLog(transactions);
}

}  // namespace quillet
