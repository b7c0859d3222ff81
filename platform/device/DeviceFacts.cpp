#include "platform/device/DeviceFacts.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/Paths.h"

namespace platform::device {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        const auto end = text.find('\n');
        out.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

std::vector<std::string_view> fields(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

template <class Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trim(text);
    Number value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "key: value" lines (cpuinfo, meminfo, status).
std::pair<std::string_view, std::string_view> keyValue(std::string_view line) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return {trim(line), {}};
    return {trim(line.substr(0, colon)), trim(line.substr(colon + 1))};
}

// os-release values may be quoted, with backslash escapes inside double quotes.
std::string unquote(std::string_view value) {
    value = trim(value);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.substr(1, value.size() - 2);
        if (quote == '\'') return std::string(value);
        std::string out;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            out.push_back(value[i]);
        }
        return out;
    }
    return std::string(value);
}

std::string field(const char* text) { return std::string(text); }

}  // namespace

KernelIdentity DeviceFacts::kernel() {
    struct utsname names {};
    if (uname(&names) != 0) return {};
    return {field(names.sysname), field(names.nodename), field(names.release), field(names.version),
            field(names.machine)};
}

std::optional<OsRelease> DeviceFacts::osRelease(const fs::path& root) {
    auto text = readText(root / "etc/os-release");
    if (!text) text = readText(root / "usr/lib/os-release");
    if (!text) return std::nullopt;
    OsRelease release;
    for (std::string_view line : lines(*text)) {
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        std::string value = unquote(line.substr(equals + 1));
        if (key == "ID") release.id = std::move(value);
        else if (key == "NAME") release.name = std::move(value);
        else if (key == "VERSION_ID") release.versionId = std::move(value);
        else if (key == "PRETTY_NAME") release.prettyName = std::move(value);
    }
    return release;
}

std::optional<ProcessorCounts> DeviceFacts::processorCounts(const fs::path& root) {
    const auto text = readText(root / "proc/cpuinfo");
    if (!text) return std::nullopt;
    int logical = 0;
    std::set<std::pair<std::string, std::string>> cores;
    std::string physicalId;
    for (std::string_view line : lines(*text)) {
        const auto [key, value] = keyValue(line);
        if (key == "processor") {
            ++logical;
            physicalId.clear();
        } else if (key == "physical id") {
            physicalId = value;
        } else if (key == "core id") {
            cores.emplace(physicalId, std::string(value));
        }
    }
    if (logical == 0) return std::nullopt;
    // Without core ids (as on many ARM kernels) every processor is its own core.
    return ProcessorCounts{cores.empty() ? logical : static_cast<int>(cores.size()), logical};
}

int DeviceFacts::onlineProcessorCount() {
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

std::optional<CpuTicks> DeviceFacts::cpuTicks(const fs::path& root) {
    const auto text = readText(root / "proc/stat");
    if (!text) return std::nullopt;
    for (std::string_view line : lines(*text)) {
        const auto parts = fields(line);
        if (parts.size() < 5 || parts[0] != "cpu") continue;
        // cpu user nice system idle [iowait irq softirq ...]
        std::uint64_t value[7] = {};
        for (std::size_t i = 0; i < 7 && i + 1 < parts.size(); ++i) {
            const auto number = parseNumber<std::uint64_t>(parts[i + 1]);
            if (!number) return std::nullopt;
            value[i] = *number;
        }
        return CpuTicks{value[0], value[2] + value[5] + value[6], value[3] + value[4], value[1]};
    }
    return std::nullopt;
}

std::optional<std::int64_t> DeviceFacts::bootTime(const fs::path& root) {
    const auto text = readText(root / "proc/stat");
    if (!text) return std::nullopt;
    for (std::string_view line : lines(*text)) {
        const auto parts = fields(line);
        if (parts.size() == 2 && parts[0] == "btime") return parseNumber<std::int64_t>(parts[1]);
    }
    return std::nullopt;
}

std::optional<double> DeviceFacts::uptime(const fs::path& root) {
    const auto text = readText(root / "proc/uptime");
    if (!text) return std::nullopt;
    const auto parts = fields(trim(*text));
    if (parts.empty()) return std::nullopt;
    return parseNumber<double>(parts[0]);
}

std::optional<ThreadSample> DeviceFacts::threadSample(const fs::path& root, std::string_view process) {
    const fs::path tasks = root / "proc" / process / "task";
    std::error_code ec;
    fs::directory_iterator it(tasks, ec);
    if (ec) return std::nullopt;
    ThreadSample sample;
    sample.takenAt = MonotonicClock::now();
    for (const fs::directory_entry& entry : it) {
        const auto threadId = parseNumber<std::int64_t>(entry.path().filename().string());
        if (!threadId) continue;
        // A thread may end between listing and reading; it is then left out.
        const auto text = readText(entry.path() / "stat");
        if (!text) continue;
        // The name in parentheses may itself hold blanks and parentheses.
        const auto close = text->rfind(')');
        if (close == std::string::npos) continue;
        const auto parts = fields(trim(std::string_view(*text).substr(close + 1)));
        // After the name: state (field 3) ... utime (14), stime (15).
        if (parts.size() < 13 || parts[0].empty()) continue;
        const auto user = parseNumber<std::uint64_t>(parts[11]);
        const auto system = parseNumber<std::uint64_t>(parts[12]);
        if (!user || !system) continue;
        sample.threads.push_back({*threadId, parts[0].front(), *user + *system});
    }
    std::sort(sample.threads.begin(), sample.threads.end(),
              [](const ThreadTimes& a, const ThreadTimes& b) { return a.threadId < b.threadId; });
    return sample;
}

std::vector<ThreadUsage> DeviceFacts::threadUsage(const ThreadSample& before, const ThreadSample& after,
                                                  long ticksPerSecond) {
    const double seconds = std::chrono::duration<double>(after.takenAt - before.takenAt).count();
    std::vector<ThreadUsage> out;
    out.reserve(after.threads.size());
    for (const ThreadTimes& now : after.threads) {
        const auto earlier = std::find_if(before.threads.begin(), before.threads.end(),
                                          [&](const ThreadTimes& t) { return t.threadId == now.threadId; });
        // A reused thread id shows fewer ticks than before: count it as new.
        const std::uint64_t ticks =
            earlier != before.threads.end() && earlier->ticks <= now.ticks ? now.ticks - earlier->ticks : now.ticks;
        std::int32_t usage = 0;
        if (seconds > 0 && ticksPerSecond > 0)
            usage = static_cast<std::int32_t>(std::lround(double(ticks) / double(ticksPerSecond) / seconds * 1000.0));
        out.push_back({now.threadId, usage, ticks == 0 && now.state != 'R'});
    }
    return out;
}

std::optional<std::vector<ThreadUsage>> DeviceFacts::sampleThreadUsage(std::chrono::milliseconds interval) {
    const auto before = threadSample();
    if (!before) return std::nullopt;
    std::this_thread::sleep_for(interval);
    const auto after = threadSample();
    if (!after) return std::nullopt;
    return threadUsage(*before, *after);
}

long DeviceFacts::clockTicksPerSecond() {
    const long ticks = sysconf(_SC_CLK_TCK);
    return ticks > 0 ? ticks : 100;
}

std::optional<MemoryFigures> DeviceFacts::memory(const fs::path& root) {
    const auto text = readText(root / "proc/meminfo");
    if (!text) return std::nullopt;
    std::optional<std::uint64_t> total, available;
    MemoryFigures figures;
    for (std::string_view line : lines(*text)) {
        const auto [key, rest] = keyValue(line);
        const auto parts = fields(rest);
        if (parts.empty()) continue;
        const auto kilobytes = parseNumber<std::uint64_t>(parts[0]);
        if (!kilobytes) continue;
        const std::uint64_t bytes = *kilobytes * 1024;
        if (key == "MemTotal") total = bytes;
        else if (key == "MemFree") figures.free = bytes;
        else if (key == "MemAvailable") available = bytes;
        else if (key == "Active") figures.active = bytes;
        else if (key == "Inactive") figures.inactive = bytes;
        else if (key == "Unevictable" || key == "KernelStack" || key == "PageTables" || key == "SUnreclaim")
            figures.wired += bytes;
    }
    if (!total) return std::nullopt;
    figures.total = *total;
    // Kernels before 3.14 do not report what is available; free is the honest lower bound.
    figures.available = available.value_or(figures.free);
    return figures;
}

std::optional<std::uint64_t> DeviceFacts::residentMemory(const fs::path& root, std::string_view process) {
    const auto text = readText(root / "proc" / process / "status");
    if (!text) return std::nullopt;
    for (std::string_view line : lines(*text)) {
        const auto [key, rest] = keyValue(line);
        if (key != "VmRSS") continue;
        const auto parts = fields(rest);
        if (parts.empty()) return std::nullopt;
        const auto kilobytes = parseNumber<std::uint64_t>(parts[0]);
        if (!kilobytes) return std::nullopt;
        return *kilobytes * 1024;
    }
    return std::nullopt;
}

std::uint64_t DeviceFacts::pageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}

std::optional<DiskFigures> DeviceFacts::disk(const fs::path& path) {
    fs::path probe = path.empty() ? Paths::dataRoot() : path;
    std::error_code ec;
    // The data root may not exist yet; its file system is that of its nearest existing ancestor.
    while (!probe.empty() && !fs::exists(probe, ec)) {
        if (probe == probe.parent_path()) break;
        probe = probe.parent_path();
    }
    struct statvfs stats {};
    if (probe.empty() || statvfs(probe.c_str(), &stats) != 0) return std::nullopt;
    const std::uint64_t unit = stats.f_frsize ? stats.f_frsize : stats.f_bsize;
    DiskFigures figures;
    figures.total = std::uint64_t(stats.f_blocks) * unit;
    figures.free = std::uint64_t(stats.f_bavail) * unit;
    figures.used = figures.total >= figures.free ? figures.total - figures.free : 0;
    return figures;
}

std::optional<BatteryStatus> DeviceFacts::battery(const fs::path& root) {
    const fs::path supplies = root / "sys/class/power_supply";
    std::error_code ec;
    fs::directory_iterator it(supplies, ec);
    if (ec) return std::nullopt;
    std::vector<fs::path> candidates;
    for (const fs::directory_entry& entry : it) candidates.push_back(entry.path());
    std::sort(candidates.begin(), candidates.end());
    for (const fs::path& supply : candidates) {
        const auto type = readText(supply / "type");
        if (!type || trim(*type) != "Battery") continue;
        BatteryStatus status;
        if (const auto capacity = readText(supply / "capacity")) {
            if (const auto percent = parseNumber<int>(*capacity))
                status.level = std::clamp(*percent, 0, 100) / 100.0;
        }
        const std::string statusText = readText(supply / "status").value_or("");
        const std::string_view state = trim(statusText);
        if (state == "Charging") status.state = BatteryState::Charging;
        else if (state == "Discharging") status.state = BatteryState::Unplugged;
        // "Not charging": on external power but held below full by a charge limit.
        else if (state == "Full" || state == "Not charging") status.state = BatteryState::Full;
        return status;
    }
    return std::nullopt;
}

}  // namespace platform::device
