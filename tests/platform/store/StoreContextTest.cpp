#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "tests/platform/store/StoreTestModel.h"
#include "tests/support/MainLoop.h"
#include "tests/support/TestCase.h"

namespace store_context_test {

using namespace store_test_model;
using platform::Date;
using platform::Value;

// A second, plain SQLite connection to the same file: what another process would see.
class RawConnection {
public:
    explicit RawConnection(const std::filesystem::path& path) { sqlite3_open(path.c_str(), &db_); }
    ~RawConnection() { sqlite3_close(db_); }
    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return "error";
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (!out.empty()) out += ",";
            out += sqlite3_column_type(stmt, 0) == SQLITE_NULL ? "NULL" : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return out;
    }
    bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* db_ = nullptr;
};

class StoreContextTest : public platform::testing::TestCase {
protected:
    void SetUp() override {
        path = homePath() / "Context.sqlite";
        auto opened = Store::open(path, model(), Store::Options{0.2});
        ASSERT_TRUE(opened.ok());
        store = *opened;
    }
    Context& main() { return *store->mainContext(); }
    std::shared_ptr<Timelog> addTimelog(Context& context, const char* technician, const char* status = "WIP") {
        auto row = context.insert<Timelog>();
        row->set(Timelog::technician, technician);
        row->set(Timelog::taskstatus, status);
        return row;
    }

    std::filesystem::path path;
    std::shared_ptr<Store> store;
};

TEST_F(StoreContextTest, MainSaveIsCommittedBeforeItReturns) {
    auto row = addTimelog(main(), "E1");
    row->set(Timelog::otherInfo, Value::dictionary({{"SONumber", "42"}, {"Lines", Value::list({1, 2.5})}}));
    row->set(Timelog::starttime, Date(700000000.25));
    RawConnection raw(path);
    EXPECT_EQ(raw.text("SELECT count(*) FROM \"Timelog\""), "0");
    ASSERT_TRUE(main().save().ok());
    EXPECT_GT(row->rowId(), 0);
    EXPECT_EQ(raw.text("SELECT \"technician\" || '|' || \"starttime\" FROM \"Timelog\""), "E1|700000000.25");
    // Unset text is NULL in the file, not "".
    EXPECT_EQ(raw.text("SELECT \"task\" FROM \"Timelog\""), "NULL");
    EXPECT_FALSE(main().hasChanges());

    auto reopened = Store::open(path, model());
    auto rows = (*reopened)->mainContext()->fetch<Timelog>(Timelog::fetchRequest());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0]->get(Timelog::otherInfo), row->get(Timelog::otherInfo));
    EXPECT_EQ((*rows)[0]->get(Timelog::task), std::nullopt);
}

TEST_F(StoreContextTest, ChildSaveMergesIntoParentOnly) {
    ASSERT_TRUE(addTimelog(main(), "E1") && main().save().ok());
    auto child = main().newChildContext();
    auto inChild = child->fetch<Timelog>(Timelog::fetchRequest());
    ASSERT_EQ(inChild->size(), 1u);
    (*inChild)[0]->set(Timelog::taskstatus, "APPROVED");
    addTimelog(*child, "E2");
    EXPECT_EQ(*main().count(Timelog::fetchRequest().where(Timelog::technician == "E2")), 0);

    ASSERT_TRUE(child->save().ok());
    EXPECT_FALSE(child->hasChanges());
    EXPECT_TRUE(main().hasChanges());
    EXPECT_EQ(*main().count(Timelog::fetchRequest().where(Timelog::taskstatus == "APPROVED")), 1);
    EXPECT_EQ(*main().count(Timelog::fetchRequest().where(Timelog::technician == "E2")), 1);
    RawConnection raw(path);
    EXPECT_EQ(raw.text("SELECT \"taskstatus\" FROM \"Timelog\""), "WIP");

    ASSERT_TRUE(main().save().ok());
    EXPECT_EQ(raw.text("SELECT \"technician\" || \"taskstatus\" FROM \"Timelog\" ORDER BY \"_id\""), "E1APPROVED,E2WIP");
}

TEST_F(StoreContextTest, ChildSeesParentsPendingChanges) {
    addTimelog(main(), "E1");
    auto child = main().newChildContext();
    auto seen = child->fetch<Timelog>(Timelog::fetchRequest().where(Timelog::technician == "E1"));
    ASSERT_EQ(seen->size(), 1u);
    (*seen)[0]->set(Timelog::task, "-3");
    ASSERT_TRUE(child->save().ok());
    ASSERT_TRUE(main().save().ok());
    RawConnection raw(path);
    EXPECT_EQ(raw.text("SELECT \"technician\" || \"task\" FROM \"Timelog\""), "E1-3");
}

// A child whose save fails is dropped with its changes; the parent and the file never see them.
TEST_F(StoreContextTest, ChildDroppedAfterFailedSaveLosesItsChanges) {
    std::shared_ptr<Credentials> orphan;
    {
        auto child = main().newChildContext();
        orphan = child->insert<Credentials>();  // employeeNo is required and unset
        addTimelog(*child, "E9");
        auto saved = child->save();
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error().code(), kMissingRequiredValue);
        EXPECT_TRUE(child->hasChanges());
    }
    EXPECT_FALSE(main().hasChanges());
    EXPECT_EQ(*main().count(Timelog::fetchRequest()), 0);
    ASSERT_TRUE(main().save().ok());
    EXPECT_EQ(RawConnection(path).text("SELECT count(*) FROM \"Timelog\""), "0");
    // Still readable, with its defaults, after its context is gone.
    EXPECT_EQ(orphan->context(), nullptr);
    EXPECT_EQ(orphan->get(Credentials::locationInterval), "15");
    EXPECT_TRUE(orphan->get(Credentials::calendarSyncMode));
    EXPECT_EQ(orphan->get(Credentials::loginCount), 0);
}

// A main save that fails (the file is locked by another connection) keeps its changes, and the
// next save writes them.
TEST_F(StoreContextTest, FailedMainSaveKeepsChanges) {
    auto row = addTimelog(main(), "E1");
    RawConnection locker(path);
    ASSERT_TRUE(locker.exec("BEGIN IMMEDIATE"));
    auto failed = main().save();
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().code(), kSqlFailed);
    EXPECT_TRUE(main().hasChanges());
    EXPECT_EQ(row->rowId(), 0);
    ASSERT_TRUE(locker.exec("ROLLBACK"));
    ASSERT_TRUE(main().save().ok());
    EXPECT_EQ(RawConnection(path).text("SELECT \"technician\" FROM \"Timelog\""), "E1");
}

TEST_F(StoreContextTest, BatchDeleteIsNotUndoneByAStaleObject) {
    addTimelog(main(), "E1");
    addTimelog(main(), "E2");
    ASSERT_TRUE(main().save().ok());
    auto stale = (*main().fetch<Timelog>(Timelog::fetchRequest().where(Timelog::technician == "E1")))[0];
    auto child = main().newChildContext();
    auto staleInChild = (*child->fetch<Timelog>(Timelog::fetchRequest().where(Timelog::technician == "E1")))[0];

    auto deleted = store->batchDelete(Timelog::fetchRequest().where(Timelog::technician == "E1"));
    ASSERT_TRUE(deleted.ok());
    EXPECT_EQ(*deleted, 1);
    EXPECT_TRUE(stale->isGone());
    EXPECT_EQ(stale->get(Timelog::technician), "E1");  // still readable

    ::testing::internal::CaptureStderr();
    stale->set(Timelog::taskstatus, "APPROVED");
    staleInChild->set(Timelog::task, "-1");
    ASSERT_TRUE(child->save().ok());
    ASSERT_TRUE(main().save().ok());
    std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("dropped a change to Timelog"), std::string::npos) << log;

    RawConnection raw(path);
    EXPECT_EQ(raw.text("SELECT \"technician\" FROM \"Timelog\""), "E2");
    EXPECT_EQ(*main().count(Timelog::fetchRequest()), 1);
}

TEST_F(StoreContextTest, BatchUpdateRefreshesObjectsWithoutOverwritingTheirChanges) {
    addTimelog(main(), "E1");
    addTimelog(main(), "E2");
    ASSERT_TRUE(main().save().ok());
    auto rows = *main().fetch<Timelog>(Timelog::fetchRequest().sortedBy(SortDescriptor::asc(Timelog::technician)));
    rows[1]->set(Timelog::task, "7");  // pending change on E2
    auto updated = store->batchUpdate(Timelog::fetchRequest().where(Timelog::taskstatus == "WIP"),
                                      {{Timelog::updatestatus, "1"}, {Timelog::task, "5"}});
    ASSERT_TRUE(updated.ok());
    EXPECT_EQ(*updated, 2);
    EXPECT_EQ(rows[0]->get(Timelog::updatestatus), "1");
    EXPECT_EQ(rows[0]->get(Timelog::task), "5");
    EXPECT_EQ(rows[1]->get(Timelog::updatestatus), "1");
    EXPECT_EQ(rows[1]->get(Timelog::task), "7");
    ASSERT_TRUE(main().save().ok());
    EXPECT_EQ(RawConnection(path).text("SELECT \"task\" || \"updatestatus\" FROM \"Timelog\" ORDER BY \"_id\""), "51,71");
}

TEST_F(StoreContextTest, PerformRunsOnTheChildsQueue) {
    auto child = main().newChildContext();
    std::atomic<bool> done{false};
    std::atomic<bool> offMain{false};
    child->perform([&, child] {
        offMain = !platform::RunLoop::isMainThread();
        addTimelog(*child, "E5");
        EXPECT_TRUE(child->save().ok());
        main().perform([&] {
            EXPECT_TRUE(main().save().ok());
            done = true;
        });
    });
    ASSERT_TRUE(platform::testing::pumpUntil([&] { return done.load(); }, 5, "child and main saved"));
    EXPECT_TRUE(offMain);
    EXPECT_EQ(RawConnection(path).text("SELECT \"technician\" FROM \"Timelog\""), "E5");
}

// Children inserting, changing and saving on their own queues while the main thread fetches,
// saves and batch-updates: every insert reaches the file once (run under ThreadSanitizer too).
TEST_F(StoreContextTest, ChildrenOnTheirQueuesShareTheStoreWithTheMainThread) {
    for (int i = 0; i < 5; ++i) addTimelog(main(), "SEED");
    ASSERT_TRUE(main().save().ok());
    constexpr int kChildren = 3, kRounds = 15;
    std::atomic<int> finished{0};
    std::atomic<int> failures{0};
    for (int c = 0; c < kChildren; ++c) {
        auto child = main().newChildContext();
        child->perform([this, child, c, &finished, &failures] {
            for (int i = 0; i < kRounds; ++i) {
                addTimelog(*child, ("C" + std::to_string(c)).c_str());
                auto seeds = child->fetch<Timelog>(Timelog::fetchRequest().where(Timelog::technician == "SEED"));
                if (!seeds.ok() || seeds->empty()) {
                    ++failures;
                    continue;
                }
                (*seeds)[static_cast<std::size_t>(i) % seeds->size()]->set(Timelog::task, std::to_string(i));
                if (!child->save().ok()) ++failures;
            }
            ++finished;
        });
    }
    auto done = [&] { return finished.load() == kChildren; };
    for (int spins = 0; !done() && spins < 2000; ++spins) {
        EXPECT_TRUE(main().fetch<Timelog>(Timelog::fetchRequest().sortedBy(SortDescriptor::asc(Timelog::task))).ok());
        EXPECT_TRUE(main().save().ok());
        EXPECT_TRUE(store->batchUpdate(Timelog::fetchRequest().where(Timelog::technician == "SEED"),
                                       {{Timelog::updatestatus, "1"}})
                        .ok());
        (void)platform::testing::pumpUntil(done, 0.01, "children finished");
    }
    ASSERT_TRUE(done());
    EXPECT_EQ(failures.load(), 0);
    ASSERT_TRUE(main().save().ok());
    EXPECT_EQ(RawConnection(path).text("SELECT count(*) FROM \"Timelog\""), std::to_string(5 + kChildren * kRounds));
}

TEST_F(StoreContextTest, OneOwnerToManyLinks) {
    auto user = main().insert<Users>();
    user->set(Users::employeeNo, "E1");
    for (const char* name : {"C1", "C2"}) {
        auto company = main().insert<BindedCompanies>();
        company->set(BindedCompanies::companyName, name);
        user->addChild(Users::usersCompanies, company);
        auto centre = main().insert<BindedServiceCenters>();
        centre->set(BindedServiceCenters::serviceCenterKey, std::string("SC-") + name);
        company->addChild(BindedCompanies::userServiceCenters, centre);
    }
    EXPECT_EQ(user->children(Users::usersCompanies).size(), 2u);
    ASSERT_TRUE(main().save().ok());

    auto reopened = *Store::open(path, model());
    auto users = *reopened->mainContext()->fetch<Users>(Users::fetchRequest());
    ASSERT_EQ(users.size(), 1u);
    auto companies = users[0]->children<BindedCompanies>(Users::usersCompanies);
    ASSERT_EQ(companies.size(), 2u);
    EXPECT_EQ(companies[1]->get(BindedCompanies::companyName), "C2");
    EXPECT_EQ(companies[1]->owner(Users::usersCompanies), users[0]);
    auto centres = companies[1]->children<BindedServiceCenters>(BindedCompanies::userServiceCenters);
    ASSERT_EQ(centres.size(), 1u);
    EXPECT_EQ(centres[0]->get(BindedServiceCenters::serviceCenterKey), "SC-C2");

    // Deleting the owner leaves the children without one.
    reopened->mainContext()->deleteObject(users[0]);
    ASSERT_TRUE(reopened->mainContext()->save().ok());
    EXPECT_EQ(RawConnection(path).text("SELECT \"user\" FROM \"BindedCompanies\""), "NULL,NULL");
}

}  // namespace store_context_test
