#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

#include "Brindle/DiskStatus/DiskStatus.h"
#include "Brindle/Extensions.h"
#include "Brindle/Hardware/Hardware.h"
#include "Brindle/LogManager/BrindleLogManager.h"
#include "Brindle/Utility/LogSupport/CPU/CPU.h"
#include "Brindle/Utility/System/Memory.h"
#include "Brindle/Utility/Utility.h"
#include "platform/Json.h"

namespace brindle {

namespace {

// 61 asterisks: sorts before every letter, so the time stands first.
const std::string kAsteriskKey(61, '*');

// Bytes to the figure the records call GB.
constexpr double kBytesPerGB = 1074000000.0;

std::string numberText(double value) {
    std::string text = CPU::percentText(value);
    return text.substr(0, text.size() - 2);  // without " %"
}

std::string gigabytes(double bytes) { return numberText(Double::rounded(bytes / kBytesPerGB, 2)) + " GB"; }

std::string optionalCount(const std::optional<std::int64_t>& count) {
    return count ? std::to_string(*count) : std::string("N/A");
}

std::string utcDateText(platform::Date date) {
    const auto seconds = static_cast<std::time_t>(std::floor(date.timeIntervalSince1970()));
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &parts);
    return text;
}

unsigned char folded(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Case-insensitive, digit runs by value; exact bytes decide between otherwise equal keys.
int compareKeys(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[j]);
        if (isDigit(ca) && isDigit(cb)) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && isDigit(static_cast<unsigned char>(b[ej]))) ++ej;
            auto da = a.substr(i, ei - i), db = b.substr(j, ej - j);
            while (da.size() > 1 && da.front() == '0') da.remove_prefix(1);
            while (db.size() > 1 && db.front() == '0') db.remove_prefix(1);
            if (da.size() != db.size()) return da.size() < db.size() ? -1 : 1;
            if (int c = da.compare(db); c != 0) return c < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (folded(ca) != folded(cb)) return folded(ca) < folded(cb) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    const int exact = a.compare(b);
    return exact < 0 ? -1 : (exact > 0 ? 1 : 0);
}

std::string jsonString(const std::string& text) {
    platform::json::WriteOptions options;
    options.fragmentsAllowed = true;
    return platform::json::write(platform::Value(text), options).value_or("\"\"");
}

}  // namespace

std::string BrindleLogManager::diagnosisRecord(const std::map<std::string, std::string>& entries) {
    std::vector<const std::pair<const std::string, std::string>*> sorted;
    for (const auto& entry : entries) sorted.push_back(&entry);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto* a, const auto* b) { return compareKeys(a->first, b->first) < 0; });
    std::string record = "{\n";
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0) record += ",\n";
        record += "  " + jsonString(sorted[i]->first) + " : " + jsonString(sorted[i]->second);
    }
    record += "\n}";
    return record;
}

void BrindleLogManager::logSystemDiagnosis(const std::string& screen, const std::string& desc, const std::string& line,
                                           const std::string& function) {
    std::map<std::string, std::string> entries;
    // The order of reading matters: the processor shares move on with every reading.
    entries[kAsteriskKey] = getFormattedTime();

    entries["CPU_usage_thread"] = numberText(Double::rounded(CPU::applicationUsage(), 2));
    entries["CPU_logicalCores"] = optionalCount(CPU::logicalCores());
    entries["CPU_physicalCores"] = optionalCount(CPU::physicalCores());
    entries["CPU_system_usage"] = CPU::systemUsage().system;
    entries["CPU_idle"] = CPU::systemUsage().idle;

    entries["Application_Memory_Available"] = gigabytes(Memory::applicationUsage().total);
    entries["Application_Memory_Usage"] = gigabytes(Memory::applicationUsage().used);
    entries["Active_Device_Memory"] = gigabytes(Memory::systemUsage().active);
    entries["Inactive_Device_Memory"] = gigabytes(Memory::systemUsage().inactive);

    entries["Free_Device_Memory"] = DiskStatus::freeDiskSpace();
    entries["Used_Device_Memory"] = DiskStatus::usedDiskSpace();
    entries["Total_Device_Memory"] = DiskStatus::totalDiskSpace();

    entries["Device_Uptime"] = utcDateText(Hardware::uptime());
    entries["Device_isMultitaskingSupported"] = Hardware::isMultitaskingSupported() ? "true" : "false";
    entries["Device_isPluggedIn"] = Hardware::isPluggedIn() ? "true" : "false";
    entries["Device_screenBrightness"] = numberText(Double::rounded(Hardware::screenBrightness(), 2));
    entries["Device_isLowPowerModeEnabled"] = Hardware::isLowPowerModeEnabled() ? "true" : "false";

    entries["Screen"] = screen;
    entries["Description"] = desc;
    entries["Line_No"] = line;
    entries["Function"] = function;
    dumpData(systemLog(), diagnosisRecord(entries));
}

void BrindleLogManager::logSystemDiagnosisWithScreen(const std::optional<std::string>& screen,
                                                     const std::optional<std::string>& desc,
                                                     const std::optional<std::string>& line,
                                                     const std::optional<std::string>& function) {
    logSystemDiagnosis(screen.value_or(""), desc.value_or(""), line.value_or(""), function.value_or(""));
}

void BrindleLogManager::logErrorDiagnosis(const std::string& screen, const std::string& desc, const std::string& line,
                                          const std::string& function) {
    std::map<std::string, std::string> entries;
    entries[kAsteriskKey] = getFormattedTime();
    entries["Description"] = desc;
    entries["Function"] = function;
    entries["Line_No"] = line;
    entries["Screen"] = screen;
    Utility::textPrint("logErrorDiagnosis function " + function);
    dumpData(errorLog(), diagnosisRecord(entries));
}

void BrindleLogManager::logErrorDiagnosisWithScreen(const std::optional<std::string>& screen,
                                                    const std::optional<std::string>& desc,
                                                    const std::optional<std::string>& line,
                                                    const std::optional<std::string>& function) {
    logErrorDiagnosis(screen.value_or(""), desc.value_or(""), line.value_or(""), function.value_or(""));
}

void BrindleLogManager::logErrorDiagnosis(const std::map<std::string, std::string>& strLog) {
    dumpData(errorLog(), diagnosisRecord(strLog));
}

void BrindleLogManager::logErrorDiagnosisWithStrLog(const std::optional<std::map<std::string, std::string>>& strLog) {
    logErrorDiagnosis(strLog.value_or(std::map<std::string, std::string>{}));
}

}  // namespace brindle
