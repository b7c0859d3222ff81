// Replay of 1,000 offline journal rows to a loopback back office (row elements built, one
// request, 1,000 result codes read, the rows settled in the store file in one transaction),
// beside 1,000 bare HTTP round trips to the same server, each carrying one row, and one bare
// round trip carrying the same 1,000-row body. The replay should cost at most 1.3 times the
// 1,000 round trips.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/core/offline/Sync.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/store/CoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "tests/support/FakeBackOffice.h"
#include "tests/support/FakeJournalServer.h"
#include "tests/support/MainLoop.h"

namespace journal_replay_benchmark {

using platform::Value;
constexpr int kRows = 1000;

struct Fixture {
    std::filesystem::path home;
    std::unique_ptr<platform::testing::FakeBackOffice> office;
    std::unique_ptr<platform::testing::FakeJournalServer> journal;

    Fixture() {
        home = std::filesystem::temp_directory_path() / ("corvanta-journal-benchmark-" + std::to_string(::getpid()));
        std::filesystem::create_directories(home);
        ::setenv("CORVANTA_HOME", home.c_str(), 1);
        platform::RunLoop::main().adoptCurrentThread();
        office = std::make_unique<platform::testing::FakeBackOffice>();
        journal = std::make_unique<platform::testing::FakeJournalServer>(*office);
        office->server().on("/bare", [](const platform::testing::RecordedRequest&) {
            return platform::testing::FakeReply::with(200, "<s:Envelope><s:Body><r>1</r></s:Body></s:Envelope>",
                                                      "text/xml; charset=utf-8");
        });
        corvanta::CoreDataHelper::makeAndSaveSetting_IfNotDone();
        corvanta::CoreDataHelper::saveThisBaseURLString(office->baseUrl());
        auto app = corvanta::AppDelegate::shared();
        app->isloggedin = true;
        app->emp->setDict({{"Company", Value("C1")}, {"EmployeeNo", Value("E1")}, {"ServiceCenter", Value("SC1")},
                           {"EmployeeName", Value("Bench")}, {"AccessToken", Value("tok")},
                           {"TimeZoneOffset", Value(0)}});
    }
    ~Fixture() {
        journal.reset();
        office.reset();
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }

    // A day's worth of ended work, recorded offline.
    static void journalRows() {
        const platform::Date start = platform::Clock::now();
        for (int i = 0; i < kRows; ++i) {
            auto row = corvanta::CoreDataHelper::makeObject<corvanta::Timelog>();
            row->set(corvanta::Timelog::serviceOrderNo, "SO" + std::to_string(i % 50));
            row->set(corvanta::Timelog::segmentNo, "10");
            row->set(corvanta::Timelog::task, std::to_string(40 + i % 7));
            row->set(corvanta::Timelog::taskstatus, "APPROVED");
            row->set(corvanta::Timelog::startedcompany, "C1");
            row->set(corvanta::Timelog::startedservicecenter, "SC1");
            row->set(corvanta::Timelog::technician, "E1");
            row->set(corvanta::Timelog::starttime, start.addingTimeInterval(i * 60.0));
            row->set(corvanta::Timelog::endtime, start.addingTimeInterval(i * 60.0 + 30));
            row->set(corvanta::Timelog::updatestatus, "0");
        }
        corvanta::CoreDataHelper::saveAllCDStuff();
    }

    // One POST to the bare path, waited for on the main loop.
    void roundTrip(const std::string& body) {
        platform::net::Request request(office->server().url("/bare"), "POST");
        request.setValue("text/xml; charset=utf-8", "Content-Type");
        request.setBody(body);
        auto client = platform::net::HttpClient::create();
        client->setReader(platform::net::HttpClient::Reader::Bytes);
        bool done = false;
        client->send(std::move(request), [&](const platform::net::HttpReply&) { done = true; });
        (void)platform::testing::pumpUntil([&] { return done; }, 30);
    }

    static Fixture& shared() {
        static Fixture fixture;
        return fixture;
    }
};

void JournalReplay1000Rows(benchmark::State& state) {
    auto& fixture = Fixture::shared();
    for (auto _ : state) {
        state.PauseTiming();
        Fixture::journalRows();
        state.ResumeTiming();
        std::optional<corvanta::Sync::UploadOutcome> outcome;
        corvanta::SyncUpload::create()->upload(corvanta::Sync::create(), true, false,
                                               [&](corvanta::Sync::UploadOutcome o) { outcome = o; });
        (void)platform::testing::pumpUntil([&] { return outcome.has_value(); }, 60);
        if (outcome != corvanta::Sync::UploadOutcome::JournalReplied) state.SkipWithError("upload failed");
        if (!corvanta::CoreDataHelper::getallobjects<corvanta::Timelog>().empty()) state.SkipWithError("rows left");
    }
    (void)fixture;
}
BENCHMARK(JournalReplay1000Rows)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareRoundTrips1000(benchmark::State& state) {
    auto& fixture = Fixture::shared();
    const std::string row(560, 'x');  // about one row element
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) fixture.roundTrip(row);
    }
}
BENCHMARK(BareRoundTrips1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareRoundTripOf1000RowBody(benchmark::State& state) {
    auto& fixture = Fixture::shared();
    const std::string body(560 * kRows, 'x');
    for (auto _ : state) fixture.roundTrip(body);
}
BENCHMARK(BareRoundTripOf1000RowBody)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace journal_replay_benchmark
