// A page of 20 out of 10,000 stored rows, with a two-condition predicate and a sort: through the
// store and through bare SQLite on the same file.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace store_benchmark {

using namespace platform::store;
using platform::Date;

class Orders : public Entity<Orders> {
public:
    static constexpr const char* entityName = "Orders";
    static constexpr TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr TextAttribute company{"company"};
    static constexpr TextAttribute action{"action"};
    static constexpr DateAttribute estimatedstarttime{"estimatedstarttime"};
    static constexpr Int32Attribute lineNo{"lineNo"};
    static std::vector<EntityDescription::Member> members() {
        return {serviceOrderNo, company, action, estimatedstarttime, lineNo};
    }
};

const char* const kActions[] = {"Unactioned", "Accepted", "Started", "Stopped", "Completed"};

struct Fixture {
    std::filesystem::path folder;
    std::shared_ptr<Store> store;

    Fixture() {
        folder = std::filesystem::temp_directory_path() / ("corvanta-store-benchmark-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        auto model = Model::make("Benchmark", {EntityDescription::of<Orders>()});
        store = *Store::open(folder / "Benchmark.sqlite", *model);
        auto& main = *store->mainContext();
        for (int i = 0; i < 10000; ++i) {
            auto o = main.insert<Orders>();
            o->set(Orders::serviceOrderNo, "SO" + std::to_string(i));
            o->set(Orders::company, "C" + std::to_string(i % 10));
            o->set(Orders::action, kActions[(i / 10) % 5]);
            o->set(Orders::estimatedstarttime, Date(700000000.0 + (i * 7919 % 10000) * 60.0));
            o->set(Orders::lineNo, i);
        }
        if (!main.save()) std::abort();
    }
    ~Fixture() {
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void StorePage(benchmark::State& state) {
    auto& main = *fixture().store->mainContext();
    auto request = Orders::fetchRequest()
                       .where(Orders::company == "C3" && Orders::action == "Started")
                       .sortedBy(SortDescriptor::desc(Orders::estimatedstarttime))
                       .offsetBy(40)
                       .limitTo(20);
    for (auto _ : state) {
        auto page = main.fetch<Orders>(request);
        if (!page || page->size() != 20) std::abort();
        benchmark::DoNotOptimize((*page)[19]->get(Orders::serviceOrderNo));
    }
}
BENCHMARK(StorePage);

struct BareRow {
    std::int64_t id;
    std::string serviceOrderNo, company, action;
    double start;
    std::int64_t lineNo;
};

void BareSqlitePage(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((fixture().folder / "Benchmark.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT \"_id\", \"serviceOrderNo\", \"company\", \"action\", \"estimatedstarttime\", \"lineNo\" "
                       "FROM \"Orders\" WHERE \"company\" = ? AND \"action\" = ? "
                       "ORDER BY \"estimatedstarttime\" DESC, \"_id\" ASC LIMIT ? OFFSET ?",
                       -1, &stmt, nullptr);
    auto text = [stmt](int column) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)));
    };
    for (auto _ : state) {
        sqlite3_bind_text(stmt, 1, "C3", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, "Started", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(stmt, 3, 20);
        sqlite3_bind_int64(stmt, 4, 40);
        std::vector<BareRow> page;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            page.push_back({sqlite3_column_int64(stmt, 0), text(1), text(2), text(3), sqlite3_column_double(stmt, 4),
                            sqlite3_column_int64(stmt, 5)});
        }
        sqlite3_reset(stmt);
        if (page.size() != 20) std::abort();
        benchmark::DoNotOptimize(page.back().serviceOrderNo);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BareSqlitePage);

}  // namespace store_benchmark
