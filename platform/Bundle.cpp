#include "platform/Bundle.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>

#include "platform/FileManager.h"
#include "platform/Json.h"
#include "platform/Locale.h"
#include "platform/SafePath.h"
#include "platform/Testing.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

using Table = std::shared_ptr<const Value::Dictionary>;

struct State {
    std::mutex mutex;
    std::string mainName = Bundle::kDefaultMainBundleName;
    std::map<fs::path, Table> tables;  // JSON files by path, an unreadable one as empty
};

State& state() {
    static State* instance = [] {
        auto* made = new State;  // never destroyed: may be used from static destructors
        testing::addResetHook("Bundle", [] {
            State& s = state();
            std::lock_guard lock(s.mutex);
            s.mainName = Bundle::kDefaultMainBundleName;
            s.tables.clear();
        });
        return made;
    }();
    return *instance;
}

Table loadJsonObject(const fs::path& file) {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.tables.find(file); it != s.tables.end()) return it->second;
    }
    auto table = std::make_shared<Value::Dictionary>();
    if (FileManager::fileExists(file)) {
        auto text = FileManager::contentsAsText(file);
        auto parsed = text ? json::read(*text) : Result<Value>(text.error());
        if (parsed && parsed->isDictionary()) {
            *table = std::move(*parsed->dictionaryPtr());
        } else {
            std::fprintf(stderr, "Bundle: %s is not a JSON object; ignoring it\n", file.c_str());
        }
    }
    std::lock_guard lock(s.mutex);
    return s.tables.emplace(file, std::move(table)).first->second;
}

// "de-DE" -> "de-DE", "de_DE", "de"; "zh-Hans-CN" -> ..., "zh-Hans", "zh_Hans", "zh".
void addLanguageForms(std::string tag, std::vector<std::string>& out) {
    std::replace(tag.begin(), tag.end(), '_', '-');
    while (!tag.empty()) {
        std::string underscored = tag;
        std::replace(underscored.begin(), underscored.end(), '-', '_');
        for (const std::string& form : {tag, underscored}) {
            if (std::find(out.begin(), out.end(), form) == out.end()) out.push_back(form);
        }
        const auto dash = tag.rfind('-');
        if (dash == std::string::npos) break;
        tag.resize(dash);
    }
}

}  // namespace

Bundle Bundle::main() {
    std::string name;
    {
        State& s = state();
        std::lock_guard lock(s.mutex);
        name = s.mainName;
    }
    return named(name);
}

Bundle Bundle::named(std::string_view deliverable) {
    fs::path root = resourcesRoot();
    return Bundle(std::string(deliverable), SafePath::joinName(root, deliverable).value_or(root / "-"));
}

void Bundle::setMainBundleName(std::string deliverable) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.mainName = std::move(deliverable);
}

fs::path Bundle::resourcesRoot() {
    if (const char* root = std::getenv("CORVANTA_RESOURCES"); root && *root) return root;
    std::error_code ec;
    fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::current_path(ec) : program.parent_path()) / "resources";
}

std::vector<std::string> Bundle::lookupLanguages(const std::optional<std::string>& language) const {
    std::vector<std::string> languages;
    if (language) {
        addLanguageForms(*language, languages);
    } else {
        for (const auto& preferred : Locale::preferredLanguages()) addLanguageForms(preferred, languages);
    }
    for (const char* fallback : {"en", "Base"}) {
        if (std::find(languages.begin(), languages.end(), fallback) == languages.end()) languages.emplace_back(fallback);
    }
    return languages;
}

std::optional<fs::path> Bundle::path(std::string_view name, std::string_view ext) const {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    std::string file(name);
    if (!ext.empty()) file.append(".").append(ext);
    std::vector<fs::path> folders{folder_};
    for (const auto& language : lookupLanguages(std::nullopt)) folders.push_back(folder_ / (language + ".lproj"));
    for (const auto& folder : folders) {
        auto candidate = SafePath::join(folder, file);
        if (!candidate) return std::nullopt;  // the name itself is unsafe
        if (FileManager::fileExists(*candidate) && SafePath::isInside(folder_, *candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<Value::Bytes> Bundle::data(std::string_view name, std::string_view ext) const {
    auto found = path(name, ext);
    if (!found || FileManager::isDirectory(*found)) return std::nullopt;
    return FileManager::contents(*found).optional();
}

std::string Bundle::localizedString(std::string_view key, std::string_view table,
                                    const std::optional<std::string>& language) const {
    const std::string tableFile = std::string(table.empty() ? "Localizable" : table) + ".json";
    for (const auto& candidate : lookupLanguages(language)) {
        auto folder = SafePath::joinName(folder_, candidate + ".lproj");
        if (!folder) continue;  // a language that names a path, not a folder of ours
        auto file = SafePath::joinName(*folder, tableFile);
        if (!file) break;
        Table entries = loadJsonObject(*file);
        if (auto it = entries->find(key); it != entries->end() && it->second.isString()) return *it->second.stringPtr();
    }
    return std::string(key);
}

std::vector<std::string> Bundle::localizations() const {
    std::vector<std::string> languages;
    auto names = FileManager::contentsOfDirectory(folder_);
    if (!names) return languages;
    constexpr std::string_view kSuffix = ".lproj";
    for (const auto& name : *names) {
        if (name.size() > kSuffix.size() && name.ends_with(kSuffix) && FileManager::isDirectory(folder_ / name)) {
            languages.push_back(name.substr(0, name.size() - kSuffix.size()));
        }
    }
    return languages;
}

Value::Dictionary Bundle::infoDictionary() const { return *loadJsonObject(folder_ / "Info.json"); }

Value Bundle::objectForInfoDictionaryKey(std::string_view key) const {
    Table info = loadJsonObject(folder_ / "Info.json");
    auto it = info->find(key);
    return it == info->end() ? Value() : it->second;
}

}  // namespace platform
