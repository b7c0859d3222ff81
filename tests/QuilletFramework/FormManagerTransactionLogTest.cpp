#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Brindle/LogManager/BrindleLogManager.h"
#include "QuilletFramework/FormManager.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "tests/support/TestCase.h"

namespace form_manager_transaction_log_test {

using platform::Value;
using quillet::FormManager;

// A forms store holding the given in-progress transactions and nothing to send.
class StoreWithTransactions : public FormManager::Service {
public:
    explicit StoreWithTransactions(std::vector<Value::Dictionary> t) : transactions(std::move(t)) {}
    void hasLocalTransactions(const quillet::FormRepositoryConfiguration&, FormManager::ResultCompletion c) override {
        c(false);
    }
    void submitLocalTransactions(const quillet::FormRepositoryConfiguration&, FormManager::ResultCompletion c) override {
        c(true);
    }
    void syncOfflineData(const quillet::FormRepositoryConfiguration&, FormManager::ResultCompletion c) override {
        c(true);
    }
    void downloadOfflineData(const quillet::FormRepositoryConfiguration&, FormManager::DownloadCompletion c) override {
        c(true, 0, std::nullopt);
    }
    std::vector<Value::Dictionary> inProgressTransactions() override { return transactions; }
    std::vector<Value::Dictionary> transactions;
};

class FormManagerTransactionLogTest : public platform::testing::TestCase {};

TEST_F(FormManagerTransactionLogTest, WritesOnlyWhileTransactionsAreInProgress) {
    const auto logs = platform::Paths::documents() / "Logs";
    auto journey = brindle::BrindleLogManager::shared()->dayFilePath(
        brindle::BrindleLogManager::shared()->userJourney());

    // The default store is empty, and so is a store that says so.
    FormManager::shared()->createInProgressTransactionLog();
    FormManager::shared()->setService(std::make_shared<StoreWithTransactions>(std::vector<Value::Dictionary>{}));
    FormManager::shared()->createInProgressTransactionLog();
    EXPECT_FALSE(std::filesystem::exists(logs));

    FormManager::shared()->setService(std::make_shared<StoreWithTransactions>(std::vector<Value::Dictionary>{
        {{"TransactionId", Value("T-17")}, {"FormName", Value("Inspection")}}}));
    FormManager::shared()->createInProgressTransactionLog();
    auto text = platform::FileManager::contentsAsText(journey);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("In Progress Transaction Count:1"), std::string::npos) << *text;
    EXPECT_NE(text->find("TransactionId: T-17"), std::string::npos) << *text;
}

}  // namespace form_manager_transaction_log_test
