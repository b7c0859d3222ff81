#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/TestCase.h"

extern char** environ;

namespace store_file_test {

using namespace store_test_model;
namespace fs = std::filesystem;

std::string query(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!out.empty()) out += ",";
            const auto* text = sqlite3_column_text(stmt, 0);
            out += text ? reinterpret_cast<const char*>(text) : "NULL";
        }
    } else {
        out = std::string("error: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

void exec(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class StoreFileTest : public platform::testing::TestCase {};

TEST_F(StoreFileTest, UnopenableFilesAreReported) {
    fs::path garbage = homePath() / "garbage.sqlite";
    std::ofstream(garbage) << std::string(4096, 'x');
    fs::path folder = homePath() / "folder.sqlite";
    fs::create_directories(folder);
    for (const fs::path& path : {garbage, folder}) {
        SCOPED_TRACE(path.filename().string());
        auto opened = Store::open(path, model());
        ASSERT_FALSE(opened.ok());
        EXPECT_EQ(opened.error().domain(), kStoreErrorDomain);
        EXPECT_EQ(opened.error().code(), kStoreOpenFailed);
        EXPECT_NE(opened.error().localizedDescription().find(path.string()), std::string::npos);
    }
}

TEST_F(StoreFileTest, CreatesThePrivateFileInWalMode) {
    fs::path path = homePath() / "Library" / "Application Support" / "New.sqlite";
    ASSERT_TRUE(Store::open(path, model()).ok());
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(query(path, "PRAGMA journal_mode"), "wal");
}

// An older file gains the new tables and columns; rows already there take the defaults.
TEST_F(StoreFileTest, OpeningAddsMissingTablesAndColumns) {
    fs::path path = homePath() / "Old.sqlite";
    exec(path,
         "CREATE TABLE \"Credentials\" (\"_id\" INTEGER PRIMARY KEY, \"employeeNo\" TEXT);"
         "INSERT INTO \"Credentials\" (\"employeeNo\") VALUES ('E1');"
         "CREATE TABLE \"Orders\" (\"_id\" INTEGER PRIMARY KEY, \"serviceOrderNo\" TEXT, \"legacy\" TEXT);"
         "INSERT INTO \"Orders\" (\"serviceOrderNo\", \"legacy\") VALUES ('SO1', 'kept');");
    auto opened = Store::open(path, model());
    ASSERT_TRUE(opened.ok()) << opened.error().localizedDescription();
    auto& main = *(*opened)->mainContext();

    auto credentials = *main.fetch<Credentials>(Credentials::fetchRequest());
    ASSERT_EQ(credentials.size(), 1u);
    EXPECT_EQ(credentials[0]->get(Credentials::employeeNo), "E1");
    EXPECT_EQ(credentials[0]->get(Credentials::locationInterval), "15");
    EXPECT_TRUE(credentials[0]->get(Credentials::calendarSyncMode));

    auto orders = *main.fetch<Orders>(Orders::fetchRequest().where(Orders::isUploaded == false));
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->get(Orders::company), std::nullopt);
    orders[0]->set(Orders::lineNo, 4);
    ASSERT_TRUE(main.save().ok());
    EXPECT_EQ(query(path, "SELECT \"legacy\" || \"lineNo\" FROM \"Orders\""), "kept4");
    EXPECT_EQ(query(path, "SELECT count(*) FROM \"Users\""), "0");
}

// A row saved by a process that is then killed is in the file, and the file is sound.
TEST_F(StoreFileTest, SavedRowSurvivesKillOfTheWriter) {
    fs::path path = homePath() / "Killed.sqlite";
    std::string program = std::string(CORVANTA_TEST_BIN_DIR) + "/corvanta-store-writer";
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string file = path.string();
    char* argv[] = {program.data(), file.data(), const_cast<char*>("E42"), nullptr};
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    ASSERT_EQ(spawned, 0) << program;

    std::string said;
    char buffer[64];
    ssize_t n;
    while (said.find('\n') == std::string::npos && (n = read(out[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_EQ(said, "saved\n");
    ASSERT_TRUE(WIFSIGNALED(status));

    auto reopened = Store::open(path, model());
    ASSERT_TRUE(reopened.ok());
    auto rows = *(*reopened)->mainContext()->fetch<Timelog>(Timelog::fetchRequest());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->get(Timelog::technician), "E42");
    EXPECT_EQ(query(path, "PRAGMA integrity_check"), "ok");
}

// After a checkpoint the main file alone holds every saved row and can be copied.
TEST_F(StoreFileTest, CheckpointLetsTheFileBeCopiedAlone) {
    fs::path path = homePath() / "Copied.sqlite";
    auto store = *Store::open(path, model());
    for (int i = 0; i < 50; ++i) {
        store->mainContext()->insert<Timelog>()->set(Timelog::technician, "E" + std::to_string(i));
        ASSERT_TRUE(store->mainContext()->save().ok());
    }
    fs::path wal = path.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 0u);
    ASSERT_TRUE(store->checkpoint().ok());
    EXPECT_EQ(fs::file_size(wal), 0u);

    fs::path copy = homePath() / "copy" / "Copied.sqlite";
    fs::create_directories(copy.parent_path());
    fs::copy_file(path, copy);
    EXPECT_EQ(query(copy, "SELECT count(*) FROM \"Timelog\""), "50");
}

}  // namespace store_file_test
