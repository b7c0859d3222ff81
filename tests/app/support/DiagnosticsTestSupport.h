#pragma once

// Shared by the diagnostics tests: a store holding the secret company settings, and raw
// checks of a store file for them.

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "app/core/store/Entities.h"
#include "platform/FileManager.h"
#include "platform/Value.h"
#include "platform/ValueCoding.h"

namespace diagnostics_test_support {

using platform::Value;

// Values long and odd enough that no other byte run of a store file matches them.
inline const std::vector<std::pair<std::string, std::string>>& secrets() {
    static const std::vector<std::pair<std::string, std::string>> s{
        {"QuilletClientSecretKey", "qcs-7d1f0c4e9b2a45e1a3c8f6d2b9e7c5a1-SECRET"},
        {"TomTomAPIKey", "ttk-4a6e2c8b1d3f5e7a9c0b2d4f6e8a1c3b-SECRET"},
        {"APIKeyiOS", "aki-9f8e7d6c5b4a39281706f5e4d3c2b1a0-SECRET"},
    };
    return s;
}

inline Value companySettings(bool withSecrets) {
    Value::Dictionary settings{{"DealerCode", Value("D042")}, {"OmbrixAPIBaseURL", Value("https://tools.invalid/")}};
    // As many settings as a dealer has, so the stored value spans several pages.
    for (int i = 0; i < 300; ++i) settings["Setting" + std::to_string(1000 + i)] = Value("value of setting " + std::to_string(i));
    if (withSecrets)
        for (const auto& [key, value] : secrets()) settings[key] = Value(value);
    return Value(settings);
}

// The company settings in the stored list form, and the same settings nested in a user record.
inline void storeSecrets() {
    using namespace corvanta;
    Value entry = Value::dictionary({{"Key", Value("C1")}, {"Value", Value::list({companySettings(true)})}});
    ASSERT_TRUE(CompanySettings::savemultipleCompanySettings(Value::list({entry})));
    auto user = CoreDataHelper::makeObject<Users>();
    user->set(Users::employeeNo, "E1");
    user->set(Users::settingsobj, Value::dictionary({{"Settings", companySettings(true)}}));
    ASSERT_TRUE(CoreDataHelper::saveAllCDStuff());
}

inline bool bytesContain(const Value::Bytes& bytes, const std::string& needle) {
    return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

// Every value column of the file, decoded, as text.
inline std::vector<std::string> decodedValues(const std::filesystem::path& file, const std::string& table,
                                              const std::string& column) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"error: cannot open"};
    }
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "SELECT \"" + column + "\" FROM \"" + table + "\"";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, 0));
            auto decoded = platform::ValueCoding::decode(data, static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
            out.push_back(decoded ? decoded->describe() : "error: undecodable");
        }
    } else {
        out.push_back(std::string("error: ") + sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Which secret values the file holds anywhere, in its pages or its value columns.
inline std::vector<std::string> secretsIn(const std::filesystem::path& file) {
    std::vector<std::string> found;
    auto bytes = platform::FileManager::contents(file);
    if (!bytes) return {"error: unreadable"};
    std::string decoded;
    for (const auto& [table, column] : std::vector<std::pair<std::string, std::string>>{
             {"CompanySettings", "settingObj"}, {"Users", "settingsobj"}})
        for (const auto& v : decodedValues(file, table, column)) decoded += v;
    for (const auto& [key, value] : secrets())
        if (bytesContain(*bytes, value) || decoded.find(value) != std::string::npos) found.push_back(key);
    return found;
}

}  // namespace diagnostics_test_support
