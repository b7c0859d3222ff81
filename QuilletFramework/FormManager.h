#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace quillet {

class FormRepositoryConfiguration;

// The forms framework's entry points for its host app: the configuration hand-over and the
// submission and offline synchronisation of forms. The framework's own store and service sit
// behind a Service; until they are built the default Service stands for an empty store whose
// service has nothing to send or fetch.
class FormManager {
public:
    using ResultCompletion = std::function<void(bool)>;
    // Outcome, number of items fetched and an optional message.
    using DownloadCompletion = std::function<void(bool, std::int64_t, std::optional<std::string>)>;

    // What does the work. Completions may be called on any thread, once.
    class Service {
    public:
        virtual ~Service() = default;
        // Whether transactions of the current module are saved locally.
        virtual void hasLocalTransactions(const FormRepositoryConfiguration& config, ResultCompletion completion) = 0;
        // Submits them; true when none is left afterwards.
        virtual void submitLocalTransactions(const FormRepositoryConfiguration& config,
                                             ResultCompletion completion) = 0;
        virtual void syncOfflineData(const FormRepositoryConfiguration& config, ResultCompletion completion) = 0;
        // Only called with at least one check-list entry configured.
        virtual void downloadOfflineData(const FormRepositoryConfiguration& config, DownloadCompletion completion) = 0;
    };

    static std::shared_ptr<FormManager> shared();
    static std::shared_ptr<FormManager> create() { return std::shared_ptr<FormManager>(new FormManager); }

    // Hands the configuration to the framework's repository and turns on its keyboard handling.
    void setFormConfigWithFormRepositoryConfig(std::shared_ptr<FormRepositoryConfiguration> config);
    std::shared_ptr<FormRepositoryConfiguration> formConfig() const { return config_; }
    bool isKeyboardHandlingEnabled() const { return keyboardHandling_; }

    // YES when locally saved transactions of the current module wait to be submitted.
    void checkSubmitRequestRequiredWithCompletion(ResultCompletion completion);
    // YES when none is left afterwards (or none was there).
    void syncLocalTransactionsToServerWithCompletion(ResultCompletion completion);
    void syncDataForOfflineModeWithCompletion(ResultCompletion completion);
    // Does nothing, and never calls back, when the configuration holds no check-list entry.
    void downloadOfflineModeDataWithCompletion(DownloadCompletion completion);

    // Null puts the default back.
    void setService(std::shared_ptr<Service> service);

private:
    FormManager();
    const FormRepositoryConfiguration& config() const;

    std::shared_ptr<FormRepositoryConfiguration> config_;
    std::shared_ptr<Service> service_;
    bool keyboardHandling_ = false;
};

}  // namespace quillet
