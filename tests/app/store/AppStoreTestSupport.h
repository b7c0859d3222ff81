#pragma once

// Shared by the app's store tests: a fixture over a fresh home and raw reads of the store file.

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "app/core/store/CoreDataStack.h"
#include "platform/Shared.h"
#include "tests/support/TestCase.h"

namespace app_store_test_support {

// The first column of every row of `sql`, joined with ",", read straight from the file.
inline std::string query(const std::filesystem::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "error: cannot open";
    }
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        bool first = true;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!first) out += ",";
            first = false;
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

class AppStoreTest : public platform::testing::TestCase {
protected:
    std::filesystem::path dbFile() const { return homePath() / "Documents" / "Corvantas.sqlite"; }
    std::string fileQuery(const std::string& sql) const { return query(dbFile(), sql); }
    // Quits and relaunches the store, as a new run of the app would.
    void relaunch() { platform::SharedInstance<corvanta::CoreDataStack>::set(nullptr); }
};

}  // namespace app_store_test_support
