// 10,000 server times shown as the employee's display date and time through the base screen's
// conversion, beside bare ICU with one prebuilt parser and one prebuilt writer. The conversion
// reads the settings and the offset on every call; it should cost at most twice the bare one.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include "app/core/base/Common.h"
#include "app/core/session/Employee.h"
#include "app/core/session/SettingsBO.h"
#include "app/shell/AppDelegate.h"
#include "platform/UserDefaults.h"

namespace date_conversion_benchmark {

constexpr int kCount = 10000;
constexpr double kOffset = 19800;

const std::vector<std::string>& serverTimes() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        out.reserve(kCount);
        char text[32];
        for (int i = 0; i < kCount; ++i) {
            std::snprintf(text, sizeof text, "2024-%02d-%02dT%02d:%02d:%02d", 1 + i % 12, 1 + i % 28, i % 24, i % 60,
                          (i * 7) % 60);
            out.emplace_back(text);
        }
        return out;
    }();
    return texts;
}

// The sign-in writes user defaults: keep them in a scratch data root, never the user's own.
struct ScratchHome {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("corvanta-date-benchmark-" + std::to_string(::getpid()));
    ScratchHome() {
        std::filesystem::create_directories(path);
        ::setenv("CORVANTA_HOME", path.c_str(), 1);
    }
    ~ScratchHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

void signIn() {
    static ScratchHome home;
    auto app = corvanta::AppDelegate::shared();
    app->emp = corvanta::Employee::create({{"TimeZoneOffset", platform::Value("19800")}});
    app->settings = corvanta::SettingsBO::create(
        {{"DateFormat", platform::Value("dd-MMM-yyyy")}, {"DisplayDateTimeFormat", platform::Value("hh:mm a")}});
    platform::UserDefaults::standard()->set("emp_TimeZoneOffset", platform::Value(kOffset));
}

void ThroughCommon(benchmark::State& state) {
    signIn();
    const auto& texts = serverTimes();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& text : texts) {
            total += corvanta::Common::SignoffutcdatestrToEmpDayAndDatestr2(text).size();
        }
        if (total == 0) state.SkipWithError("nothing converted");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(ThroughCommon)->Unit(benchmark::kMillisecond);

void BareIcu(benchmark::State& state) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale posix("en_US_POSIX");
    icu::SimpleDateFormat reader(icu::UnicodeString::fromUTF8("yyyy-MM-dd'T'HH:mm:ss"), posix, status);
    icu::SimpleDateFormat writer(icu::UnicodeString::fromUTF8("EEE, dd-MMM-yyyy | hh:mm a"), posix, status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU refused the patterns");
        return;
    }
    reader.setLenient(false);
    reader.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    writer.adoptTimeZone(icu::TimeZone::createTimeZone("UTC"));
    const auto& texts = serverTimes();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& text : texts) {
            UErrorCode s = U_ZERO_ERROR;
            UDate when = reader.parse(icu::UnicodeString::fromUTF8(text), s);
            if (U_FAILURE(s)) continue;
            icu::UnicodeString shown;
            writer.format(when + kOffset * 1000.0, shown);
            std::string out;
            shown.toUTF8String(out);
            total += out.size();
        }
        if (total == 0) state.SkipWithError("nothing converted");
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BareIcu)->Unit(benchmark::kMillisecond);

}  // namespace date_conversion_benchmark
