#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace platform::ui {
class NavigationController;
class ViewController;
}

namespace quillet {

class FormRepositoryConfiguration;
class QuilletDelegateForZembla;

// The forms framework's entry points for its host app: the configuration hand-over and the
// submission and offline synchronisation of forms. The framework's own store and service sit
// behind a Service; until they are built the default Service stands for an empty store whose
// service has nothing to send or fetch.
class FormManager {
public:
    using ResultCompletion = std::function<void(bool)>;
    // Outcome, number of items fetched and an optional message.
    using DownloadCompletion = std::function<void(bool, std::int64_t, std::optional<std::string>)>;
    // The framework's navigation controller and first screen, or neither and a status text.
    using RootCompletion = std::function<void(std::shared_ptr<platform::ui::NavigationController>,
                                              std::shared_ptr<platform::ui::ViewController>,
                                              std::optional<std::string>)>;

    // The status of a call the forms service could not serve.
    static constexpr const char* kServiceDownStatus = "Quillet services are not available, please try again later.";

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
        // The framework's screens do not exist yet: by default no screen and the service-down
        // status, on the main queue.
        virtual void rootViewController(const FormRepositoryConfiguration& config, RootCompletion completion);
        // Media, signature and report files of transactions submitted more than `days` ago.
        virtual void deleteMediaFilesBefore(int days);
        // All records and stored user settings.
        virtual void deleteAllData();
        // The forms store's transactions still in progress, each with its id, mode ("Online"
        // or "Offline"), form name, creation date and its pending and total counts; by
        // default none.
        virtual std::vector<platform::Value::Dictionary> inProgressTransactions();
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

    // Loads the framework's settings and texts for the configuration last handed over and
    // answers its first screen; the completion is called once.
    void getRootViewControllerWithCompletion(RootCompletion completion);
    // Told when the framework's screens toggle the menu or report analytics; kept until replaced.
    void setQuilletDelegateForZembla(std::shared_ptr<QuilletDelegateForZembla> delegate);
    std::shared_ptr<QuilletDelegateForZembla> quilletDelegateForZembla() const;
    void deleteAllMediaFilesBeforeNDays(int days);
    // Always answers YES once everything is gone.
    void deleteAllQuilletDataWithCompletion(ResultCompletion completion);
    // Appends the transactions still in progress to the logging library's journey log in
    // Documents/Logs; writes nothing when there are none.
    void createInProgressTransactionLog();

    // The framework's records in the standard user defaults: its session token, its texts
    // and the time of its last synchronisation.
    static constexpr const char* kJWTDefaultsKey = "QuilletJWT";
    static constexpr const char* kLocalizationDefaultsKey = "QuilletLocalizationDictionary";
    static constexpr const char* kLastSyncDefaultsKey = "QuilletLastSyncDate";
    // Removes those records (at sign-out).
    void deleteUserDefaultRecords();

    // Null puts the default back.
    void setService(std::shared_ptr<Service> service);

private:
    FormManager();
    const FormRepositoryConfiguration& config() const;

    std::shared_ptr<FormRepositoryConfiguration> config_;
    std::shared_ptr<Service> service_;
    std::shared_ptr<QuilletDelegateForZembla> delegate_;
    bool keyboardHandling_ = false;
};

}  // namespace quillet
