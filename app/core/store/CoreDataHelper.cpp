#include "app/core/store/CoreDataHelper.h"

#include <algorithm>
#include <exception>
#include <map>

#include "app/core/base/Common.h"
#include "app/core/store/CoreDataStack.h"
#include "app/core/support/TracerManager.h"
#include "app/shell/AppDelegate.h"
#include "app/travel/TravelCoreDataHelper.h"
#include "platform/DebugLog.h"
#include "platform/FileManager.h"
#include "platform/Keychain.h"
#include "platform/store/Context.h"
#include "platform/store/Store.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::store::Context;
using platform::store::FetchRequest;
using platform::store::ManagedObject;
using platform::store::Predicate;
using Rows = CoreDataHelper::Rows;

// Session tokens are kept apart from the password so that sign-out can drop them all at once.
constexpr const char* kTokenService = CoreDataHelper::kTokenKeychainService;
constexpr const char* kPasswordAccount = "password";
constexpr const char* kAccessToken = "AccessToken";

std::shared_ptr<Context> mainContext() { return CoreDataStack::shared()->managedObjectContext(); }

// A failed fetch counts as finding no rows.
template <class E>
std::vector<std::shared_ptr<E>> fetchRows(Predicate predicate) {
    auto context = mainContext();
    if (!context) return {};
    auto rows = context->fetch<E>(E::fetchRequest().where(std::move(predicate)));
    return rows ? std::move(*rows) : std::vector<std::shared_ptr<E>>{};
}

template <class E>
std::shared_ptr<E> firstRow() {
    auto rows = CoreDataHelper::getallobjects<E>();
    return rows.empty() ? nullptr : rows.front();
}

void traceException(const char* method, std::int64_t line, const std::string& kind, const std::string& content,
                    const std::string& cause) {
    TracerManager::TraceInfo("Exception", "CoreDataHelper", method, "HIGH", line, std::current_exception(), content,
                             "EX", kind, cause, "");
}

// The base screen's busy overlay around a store operation, removed on every path.
class BusyOverlay {
public:
    BusyOverlay() : common_(Common::create()) {
        common_->addLoader(true, true, [] {});
    }
    ~BusyOverlay() { common_->removeLoader(); }
    BusyOverlay(const BusyOverlay&) = delete;
    BusyOverlay& operator=(const BusyOverlay&) = delete;

private:
    std::shared_ptr<Common> common_;
};

// --- Settings row ---

std::optional<std::string> settingText(const platform::store::TextAttribute& attribute) {
    auto row = firstRow<Settings>();
    return row ? row->get(attribute) : std::nullopt;
}

platform::Result<void> saveSetting(const platform::store::TextAttribute& attribute, const std::string& value) {
    if (auto row = firstRow<Settings>()) row->set(attribute, value);
    return CoreDataHelper::saveAllCDStuff();
}

// --- Credentials and users ---

const std::vector<std::string>& credentialKeys() {
    static const std::vector<std::string> keys = {"employeeNo",
                                                  "password",
                                                  "company",
                                                  "serviceCenterKey",
                                                  "serviceCenterValue",
                                                  "technicianbool",
                                                  "locationInterval",
                                                  "appmode",
                                                  "anyNewAssignOrder",
                                                  "calendarSyncMode",
                                                  "calendarIdentifier",
                                                  "rememberme",
                                                  "loggedInCompany",
                                                  "loggedInServiceCenterKey",
                                                  "loggedInServiceCenterValue"};
    return keys;
}

bool isCredentialKey(std::string_view key) {
    const auto& keys = credentialKeys();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string tokenAccount(const std::shared_ptr<Users>& user) { return user->get(Users::employeeNo).value_or(""); }

// The employee record as stored: its session token moves to the keychain, an empty
// "AccessToken" stays in the record to mark that it had one.
Value storableEmployeeRecord(const Value& record, const std::string& account) {
    if (!record.contains(kAccessToken)) return record;
    Value stored = record;
    const std::string token = record[kAccessToken].stringValue();
    if (token.empty()) {
        platform::Keychain::remove(kTokenService, account);
    } else {
        platform::Keychain::set(kTokenService, account, token);
    }
    stored.set(kAccessToken, "");
    return stored;
}

Value readableEmployeeRecord(const Value& stored, const std::string& account) {
    if (!stored.contains(kAccessToken)) return stored;
    auto token = platform::Keychain::getString(kTokenService, account);
    if (!token) return stored;
    Value record = stored;
    record.set(kAccessToken, *token);
    return record;
}

void forgetCredentialSecrets() { platform::Keychain::remove(CoreDataHelper::kKeychainService, kPasswordAccount); }

// --- Companies and service centres ---

std::vector<std::shared_ptr<BindedCompanies>> companiesNamed(const std::shared_ptr<Users>& user,
                                                             const std::string& companyName) {
    std::vector<std::shared_ptr<BindedCompanies>> out;
    for (auto& company : user->children<BindedCompanies>(Users::usersCompanies)) {
        if (company->get(BindedCompanies::companyName) == companyName) out.push_back(company);
    }
    return out;
}

// Each key once per company and list: a fetched centre already stored takes its new name, a
// new one is added; copies of a key that earlier fetches left behind are removed.
template <class Centre>
void saveServiceCenters(const std::vector<BindedServiceCentersBO>& records, const std::string& companyName,
                        const std::string& employeeNo, const platform::store::ToMany& link) {
    auto users = CoreDataHelper::getUsers(employeeNo);
    if (users.empty()) return;
    for (auto& company : companiesNamed(users.front(), companyName)) {
        std::map<std::string, std::shared_ptr<Centre>> stored;
        for (auto& centre : company->template children<Centre>(link)) {
            const std::string key = centre->get(Centre::serviceCenterKey).value_or("");
            if (stored.emplace(key, centre).second) continue;
            company->removeChild(link, centre);
            if (auto context = mainContext()) context->deleteObject(centre);
        }
        for (const auto& record : records) {
            auto& centre = stored[record.serviceCenterKey];
            if (!centre) {
                centre = CoreDataHelper::makeObject<Centre>();
                if (!centre) return;
                centre->set(Centre::serviceCenterKey, record.serviceCenterKey);
                company->addChild(link, centre);
            }
            centre->set(Centre::serviceCenterValue, record.serviceCenterValue);
        }
        CoreDataHelper::saveAllCDStuff();
    }
}

template <class Centre>
void updateServiceCenterData(const Value& data) {
    auto rows = fetchRows<Centre>(Centre::serviceCenterKey == data["Code"]);
    if (rows.empty()) return;
    auto& row = rows.front();
    row->setValue(Centre::address.name(), data["Address"]);
    row->setValue(Centre::contact.name(), data["Contact"]);
    row->setValue(Centre::signOffReportLogoData.name(), data["SignOffReportLogoData"]);
    CoreDataHelper::saveAllCDStuff();
}

// --- Texts ---

template <class Text>
Predicate textIdentity(const Value& dict) {
    return Text::serviceOrderNo == dict["SONo"] && Text::segmentNo == dict["SOSegmentNo"] &&
           Text::company == CoreDataHelper::getCredentials("company") && Text::employeeNo == dict["EmployeeNo"] &&
           Text::erpCultureId == dict["Language"];
}

template <class Text>
std::shared_ptr<Text> textRowFor(const std::vector<std::shared_ptr<Text>>& found) {
    if (!found.empty()) return found.front();
    return CoreDataHelper::makeObject<Text>();
}

template <class Text>
void fillText(const std::shared_ptr<Text>& row, const Value& dict) {
    row->setValue(Text::serviceOrderNo.name(), dict["SONo"]);
    row->setValue(Text::segmentNo.name(), dict["SOSegmentNo"]);
    row->setValue(Text::company.name(), CoreDataHelper::getCredentials("company"));
    row->setValue(Text::employeeNo.name(), dict["EmployeeNo"]);
    row->setValue(Text::updatestatus.name(), dict["UpdateStatus"]);
    row->set(Text::segdict, dict);
    row->setValue(Text::erpCultureId.name(), dict["Language"]);
}

}  // namespace

// ===== Generic entity operations =====

std::optional<Rows> CoreDataHelper::getallobjectsfromEntityName(std::string_view entityName) {
    try {
        auto context = mainContext();
        if (!context) return std::nullopt;
        auto stack = CoreDataStack::shared();
        if (!stack->managedObjectModel()->entity(entityName)) return std::nullopt;
        auto rows = context->fetch(FetchRequest(std::string(entityName)));
        if (!rows || rows->empty()) return std::nullopt;
        return std::move(*rows);
    } catch (const std::exception&) {
        traceException("getallobjectsfromEntityName:", __LINE__, "ERROR",
                       "Accessing for Entity DB: \n" + std::string(entityName), "");
        return std::nullopt;
    }
}

CoreDataHelper::Row CoreDataHelper::makeObjectForEntityName(std::string_view entityName) {
    auto context = mainContext();
    return context ? context->insert(entityName) : nullptr;
}

platform::Result<void> CoreDataHelper::saveAllCDStuff() { return CoreDataStack::shared()->saveContext(); }

bool CoreDataHelper::isEntitySaved(std::string_view entityName) {
    return getallobjectsfromEntityName(entityName).has_value();
}

// ===== Settings row =====

void CoreDataHelper::makeAndSaveSetting_IfNotDone() {
    if (isEntitySaved(Settings::entityName)) return;
    if (!makeObject<Settings>()) return;
    saveAllCDStuff();
    saveThisBaseURLString("");
    savesettingforLogin("no");
    savesettingforIsADUser("false");
    saveCredentials(Value(std::to_string(15)), "locationInterval");
    saveCredentials(Value("false"), "appmode");
    saveCredentials(Value(true), "calendarSyncMode");
    saveCredentials(Value(false), "anyNewAssignOrder");
    AppDelegate::shared()->isADUser = getsettingforIsADUser().value_or("");
    saveIsBaseURLUpdatedFromLaunch("Launch");
    saveIsBaseURLUpdatedFromSetting("Launch");
}

std::string CoreDataHelper::getTheBaseUrlString() { return settingText(Settings::serverURL).value_or(""); }
platform::Result<void> CoreDataHelper::updatebaseURL(const std::string& url) { return saveThisBaseURLString(url); }
platform::Result<void> CoreDataHelper::saveThisBaseURLString(const std::string& url) {
    return saveSetting(Settings::serverURL, url);
}

std::optional<std::string> CoreDataHelper::getsettingforLogin() { return settingText(Settings::isLoggedin); }
platform::Result<void> CoreDataHelper::savesettingforLogin(const std::string& value) {
    return saveSetting(Settings::isLoggedin, value);
}

std::optional<std::string> CoreDataHelper::getsettingForAppEvironment() {
    return settingText(Settings::appEnvironment);
}
platform::Result<void> CoreDataHelper::savesettingforAppEnvironment(const std::string& value) {
    return saveSetting(Settings::appEnvironment, value);
}

std::optional<std::string> CoreDataHelper::getsettingforIsADUser() { return settingText(Settings::isADUser); }
platform::Result<void> CoreDataHelper::savesettingforIsADUser(const std::string& value) {
    return saveSetting(Settings::isADUser, value);
}

std::optional<std::string> CoreDataHelper::getsettingforBreakCode() { return settingText(Settings::breakcode); }
platform::Result<void> CoreDataHelper::savesettingforBreakCode(const std::string& value) {
    return saveSetting(Settings::breakcode, value);
}

Value CoreDataHelper::getCultureInfo() {
    auto row = firstRow<Settings>();
    return row ? row->get(Settings::cultureInfo) : Value();
}

platform::Result<void> CoreDataHelper::saveCultureInfo(const Value& cultures) {
    if (auto row = firstRow<Settings>()) row->set(Settings::cultureInfo, cultures);
    return saveAllCDStuff();
}

std::optional<std::string> CoreDataHelper::getAutoPopulatTechNameOnSignoff() {
    return settingText(Settings::autoPopulatTechNameOnSignoff);
}
platform::Result<void> CoreDataHelper::setAutoPopulatTechNameOnSignoff(const std::string& value) {
    return saveSetting(Settings::autoPopulatTechNameOnSignoff, value);
}

std::optional<std::string> CoreDataHelper::getIsBaseURLUpdatedFromLaunch() {
    return settingText(Settings::isBaseURLUpdatedFromLaunch);
}
platform::Result<void> CoreDataHelper::saveIsBaseURLUpdatedFromLaunch(const std::string& value) {
    return saveSetting(Settings::isBaseURLUpdatedFromLaunch, value);
}

std::optional<std::string> CoreDataHelper::getIsBaseURLUpdatedFromSetting() {
    return settingText(Settings::isBaseURLUpdatedFromSetting);
}
platform::Result<void> CoreDataHelper::saveIsBaseURLUpdatedFromSetting(const std::string& value) {
    return saveSetting(Settings::isBaseURLUpdatedFromSetting, value);
}

std::string CoreDataHelper::getERPCultureIdFromCultureId(const std::string& cultureId) {
    Value cultures = getCultureInfo();
    if (const auto* list = cultures.listPtr()) {
        for (const auto& entry : *list) {
            if (entry["CultureID"] == Value(cultureId)) return entry["ERPCultureID"].stringValue();
        }
    }
    return "2";
}

// ===== Credentials row =====

platform::Result<void> CoreDataHelper::saveCredentials(const Value& value, std::string_view whattosave) {
    auto row = firstRow<Credentials>();
    if (!row) row = makeObject<Credentials>();
    if (row && isCredentialKey(whattosave)) {
        if (whattosave == "password") {
            // Kept out of the store file; the row's column stays empty.
            if (value.isNull()) {
                forgetCredentialSecrets();
            } else {
                platform::Keychain::set(kKeychainService, kPasswordAccount, value.stringValue());
            }
            row->setValue(Credentials::password.name(), Value());
        } else {
            row->setValue(whattosave, value);
        }
        if (whattosave == "calendarSyncMode") AppDelegate::shared()->syncWithCalendar = value.boolValue();
    }
    return saveAllCDStuff();
}

Value CoreDataHelper::getCredentials(std::string_view key) {
    try {
        auto row = firstRow<Credentials>();
        if (!row || !isCredentialKey(key)) return Value();
        if (key == "password") {
            auto password = platform::Keychain::getString(kKeychainService, kPasswordAccount);
            return password ? Value(*password) : Value();
        }
        return row->value(key);
    } catch (const std::exception&) {
        traceException("getCredentials:", __LINE__, "ERROR", "Parameter : \n" + std::string(key),
                       "Retrieving data from DB");
        return Value();
    }
}

std::optional<std::string> CoreDataHelper::getTheUsername() {
    Value name = getCredentials("employeeNo");
    if (const auto* text = name.stringPtr()) return *text;
    return std::nullopt;
}

void CoreDataHelper::clearCredentialsForEmployee(const std::string& employeeNo) {
    deleteCDEntityObjects({Users::entityName}, Users::employeeNo == employeeNo);
    deleteCDEntityObjects({Credentials::entityName}, Credentials::employeeNo == employeeNo);
    platform::Keychain::remove(kTokenService, employeeNo);
    deleteCDEntityObjects();
}

// ===== Users =====

std::optional<Rows> CoreDataHelper::getuserswithemployeeNo(const std::string& employeeNo, std::string_view entity) {
    auto context = mainContext();
    if (!context || !CoreDataStack::shared()->managedObjectModel()->entity(entity)) return std::nullopt;
    auto rows = context->fetch(
        FetchRequest(std::string(entity)).where(Predicate::equalsIgnoringCase(Users::employeeNo, employeeNo)));
    return rows ? std::move(*rows) : Rows{};
}

std::vector<std::shared_ptr<Users>> CoreDataHelper::getUsers(const std::string& employeeNo) {
    std::vector<std::shared_ptr<Users>> out;
    if (auto rows = getuserswithemployeeNo(employeeNo, Users::entityName)) {
        for (auto& r : *rows) out.push_back(std::static_pointer_cast<Users>(r));
    }
    return out;
}

bool CoreDataHelper::isUserswithemployeeNo(const std::string& employeeNo, std::string_view entity) {
    auto rows = getuserswithemployeeNo(employeeNo, entity);
    return rows && !rows->empty();
}

platform::Result<void> CoreDataHelper::saveusersettings(const Value& value, std::string_view whattosave) {
    try {
        auto username = getTheUsername();
        if (!username) return {};
        auto users = getUsers(*username);
        if (users.empty()) return {};
        auto& user = users.front();
        if (whattosave == "empobj") {
            user->set(Users::empobj, storableEmployeeRecord(value, tokenAccount(user)));
        } else if (whattosave == "employeeNo") {
            std::string before = tokenAccount(user);
            user->setValue(whattosave, value);
            if (auto token = platform::Keychain::getString(kTokenService, before)) {
                platform::Keychain::remove(kTokenService, before);
                platform::Keychain::set(kTokenService, tokenAccount(user), *token);
            }
        } else if (whattosave == "technicianbool" || whattosave == "settingsobj" || whattosave == "lastsync" ||
                   whattosave == "accessrights") {
            user->setValue(whattosave, value);
        }
        return saveAllCDStuff();
    } catch (const std::exception&) {
        traceException("saveusersettings:whattosave:", __LINE__, "ERROR", "Saving User setting to Local DB", "");
        return platform::Error::withDescription("corvanta.store", 1, "Saving User setting to Local DB");
    }
}

Value CoreDataHelper::getusersettingsfor(std::string_view key) {
    auto username = getTheUsername();
    if (!username) return Value();
    auto users = getUsers(*username);
    if (users.empty()) return Value();
    auto& user = users.front();
    if (key == "empobj") return readableEmployeeRecord(user->get(Users::empobj), tokenAccount(user));
    if (key == "technicianbool" || key == "settingsobj" || key == "lastsync" || key == "accessrights") {
        return user->value(key);
    }
    return Value();
}

void CoreDataHelper::saveusersettingsToReplaceADUsername(const std::string& oldEmployeeNo,
                                                         const std::string& newEmployeeNo) {
    auto users = getUsers(oldEmployeeNo);
    if (users.empty()) return;
    auto& user = users.front();
    std::string before = tokenAccount(user);
    user->set(Users::employeeNo, newEmployeeNo);
    if (auto token = platform::Keychain::getString(kTokenService, before)) {
        platform::Keychain::remove(kTokenService, before);
        platform::Keychain::set(kTokenService, newEmployeeNo, *token);
    }
    saveAllCDStuff();
}

void CoreDataHelper::deleteUser(const std::string& employeeNo) {
    auto context = mainContext();
    if (context) {
        auto users = context->fetch<Users>(Users::fetchRequest().where(Users::employeeNo == employeeNo));
        if (users && !users->empty()) {
            for (auto& user : *users) {
                platform::Keychain::remove(kTokenService, tokenAccount(user));
                context->deleteObject(user);
            }
            context->save();
        }
        auto credentials = context->fetch<Credentials>(Credentials::fetchRequest());
        if (credentials && !credentials->empty()) {
            for (auto& row : *credentials) context->deleteObject(row);
            forgetCredentialSecrets();
            context->save();
        }
    }
    saveAllCDStuff();
}

platform::Result<void> CoreDataHelper::clearStoredAccessTokens() {
    platform::Keychain::removeAll(kTokenService);
    for (auto& user : getallobjects<Users>()) {
        Value record = user->get(Users::empobj);
        if (record.contains(kAccessToken) && !record[kAccessToken].stringValue().empty()) {
            record.set(kAccessToken, "");
            user->set(Users::empobj, record);
        }
    }
    return saveAllCDStuff();
}

// ===== Travel set-up =====

void CoreDataHelper::setupTravelData(const std::string& company, const std::function<void(bool)>& completion) {
    auto rows = TravelCoreDataHelper::retrieveTravelDataForCompany(company);
    if (!rows.empty()) {
        auto& travel = rows.front();
        auto app = AppDelegate::shared();
        app->isTravelInHours = travel->get(TravelDetails::istravelinhours);
        app->isTravelInMiles = travel->get(TravelDetails::istravelinmiles);
        app->isHrsSO = travel->get(TravelDetails::ishourswos);
        app->isHrsMon = travel->get(TravelDetails::ishoursmos);
        app->isMilesSO = travel->get(TravelDetails::ismileswos);
        app->isMilesMon = travel->get(TravelDetails::ismilesmos);
        app->traveltaskcode = travel->get(TravelDetails::traveltaskcode).value_or("");
        app->travelcostcode = travel->get(TravelDetails::costcompcode).value_or("");
        app->distanceUnit = travel->get(TravelDetails::distanceUnit).value_or("");
        app->isDefaultEquipmentAddress = travel->get(TravelDetails::isDefaultEquipmentAddress);
        app->defaultWeatherUnit = travel->get(TravelDetails::defaultWeatherUnit).value_or("");
    }
    if (completion) completion(true);
}

void CoreDataHelper::configureTravelSetup(const std::string& company, const std::string& serviceCenter) {
    auto app = AppDelegate::shared();
    const bool hs = app->isHrsSO, hm = app->isHrsMon, m = app->isTravelInMiles, ms = app->isMilesSO,
               mm = app->isMilesMon;
    const bool milesPerOrder = !m || ms;
    bool configured = false;
    if (hs && milesPerOrder) {
        configured = true;
    } else if (!hm && !(m && mm)) {
        configured = false;
    } else {
        const bool h =
            hm && TravelCoreDataHelper::isTravelMonthlyWOConfiguredForHoursTravelMode(company, serviceCenter);
        const bool d =
            m && mm && TravelCoreDataHelper::isTravelMonthlyWOConfiguredForMilesTravelMode(company, serviceCenter);
        if (hs && m && mm) {
            configured = d;
        } else if (hm && milesPerOrder) {
            configured = h;
        } else if (hm && m && mm) {
            configured = h && d;
        }
    }
    app->isTravelSetupConfigured = configured;
}

// ===== Companies and service centres =====

void CoreDataHelper::saveBindedCompanyEntity(const std::vector<std::string>& companies, const std::string& employeeNo) {
    auto users = getUsers(employeeNo);
    platform::debugLog("employeeNo : " + getTheUsername().value_or("(null)") + "-" + employeeNo);
    std::shared_ptr<Users> user = users.empty() ? nullptr : users.front();
    if (!user) {
        user = makeObject<Users>();
        if (!user) return;
        user->set(Users::employeeNo, employeeNo);
    }
    for (const auto& code : companies) {
        auto company = makeObject<BindedCompanies>();
        company->set(BindedCompanies::companyName, code);
        user->addChild(Users::usersCompanies, company);
        saveAllCDStuff();
    }
}

std::vector<std::string> CoreDataHelper::retrieve_bindedcompanies(const std::string& employeeNo) {
    auto users = getUsers(employeeNo);
    if (users.empty()) return {};
    std::vector<std::string> out;
    for (auto& company : users.front()->children<BindedCompanies>(Users::usersCompanies)) {
        out.push_back(company->get(BindedCompanies::companyName).value_or(""));
    }
    return out;
}

void CoreDataHelper::saveBindedServiceCentersEntity(const std::vector<BindedServiceCentersBO>& serviceCenters,
                                                    const std::string& companyName, const std::string& employeeNo) {
    saveServiceCenters<BindedServiceCenters>(serviceCenters, companyName, employeeNo,
                                             BindedCompanies::userServiceCenters);
}

void CoreDataHelper::saveActiveServiceCentersEntity(const std::vector<BindedServiceCentersBO>& serviceCenters,
                                                    const std::string& companyName, const std::string& employeeNo) {
    try {
        saveServiceCenters<ActiveServiceCenters>(serviceCenters, companyName, employeeNo,
                                                 BindedCompanies::activeServiceCenters);
    } catch (const std::exception&) {
        traceException("saveActiveServiceCentersEntity:withcompanyName:withEmployeeNo:", __LINE__, "INFO", "", "");
    }
}

std::vector<std::vector<std::shared_ptr<BindedServiceCenters>>>
CoreDataHelper::retrieve_bindedservicecenterswithcompanyName(const std::string& companyName,
                                                             const std::string& employeeNo) {
    auto users = getUsers(employeeNo);
    if (users.empty()) return {};
    std::vector<std::vector<std::shared_ptr<BindedServiceCenters>>> out;
    for (auto& company : companiesNamed(users.front(), companyName)) {
        auto centres = company->children<BindedServiceCenters>(BindedCompanies::userServiceCenters);
        if (!centres.empty()) out.push_back(std::move(centres));
    }
    return out;
}

std::vector<Rows> CoreDataHelper::retrieve_servicecenterswithcompanyName(const std::string& companyName,
                                                                         const std::string& employeeNo) {
    auto users = getUsers(employeeNo);
    if (users.empty()) return {};
    const bool all = Common::showAllServiceCenters();
    std::vector<Rows> out;
    for (auto& company : companiesNamed(users.front(), companyName)) {
        Rows centres =
            company->children(all ? BindedCompanies::activeServiceCenters : BindedCompanies::userServiceCenters);
        if (!centres.empty()) out.push_back(std::move(centres));
    }
    return out;
}

bool CoreDataHelper::isCompanyAndServiceCenterImportedForUser(const std::string& employeeNo,
                                                              const std::string& selectedCompany,
                                                              const std::string& selectedSC) {
    auto users = getUsers(employeeNo);
    if (users.empty()) return false;
    for (auto& company : users.front()->children<BindedCompanies>(Users::usersCompanies)) {
        auto name = company->get(BindedCompanies::companyName);
        platform::debugLog("companyName " + name.value_or("(null)"));
        if (name != selectedCompany) continue;
        for (auto& centre : company->children<BindedServiceCenters>(BindedCompanies::userServiceCenters)) {
            auto key = centre->get(BindedServiceCenters::serviceCenterKey);
            platform::debugLog("Binded serviceCenterKey " + key.value_or("(null)"));
            if (key == selectedSC) return true;
        }
        return false;
    }
    return false;
}

void CoreDataHelper::deleteBindedCompaniesAndServiceCenters(const std::string& employeeNo) {
    auto users = getUsers(employeeNo);
    if (users.empty()) return;
    auto& user = users.front();
    auto companies = user->children<BindedCompanies>(Users::usersCompanies);
    if (companies.empty()) return;
    for (auto& company : companies) {
        platform::debugLog("companyName " + company->get(BindedCompanies::companyName).value_or("(null)"));
        for (auto& centre : company->children<BindedServiceCenters>(BindedCompanies::userServiceCenters)) {
            platform::debugLog("Binded serviceCenterKey " +
                     centre->get(BindedServiceCenters::serviceCenterKey).value_or("(null)"));
            deleteCDObject(centre);
        }
        for (auto& centre : company->children<ActiveServiceCenters>(BindedCompanies::activeServiceCenters)) {
            platform::debugLog("Acctive serviceCenterKey " +
                     centre->get(ActiveServiceCenters::serviceCenterKey).value_or("(null)"));
            deleteCDObject(centre);
        }
        deleteCDObject(company);
    }
    for (auto& company : companies) user->removeChild(Users::usersCompanies, company);
    saveAllCDStuff();
}

void CoreDataHelper::updateBindedServiceCenterData(const Value& data) {
    try {
        updateServiceCenterData<BindedServiceCenters>(data);
    } catch (const std::exception&) {
        traceException("updateBindedServiceCenterData:", __LINE__, "INFO", "",
                       "Failed while updating binded service center data while downlaoding offline data");
    }
}

void CoreDataHelper::updateActiveServiceCentersData(const Value& data) {
    try {
        updateServiceCenterData<ActiveServiceCenters>(data);
    } catch (const std::exception&) {
        traceException("updateActiveServiceCentersData:", __LINE__, "INFO", "",
                       "Failed while updating active service center data while downlaoding offline data");
    }
}

std::optional<Rows> CoreDataHelper::getServiceCenterDataHavingSCcode(const std::string& code, std::string_view entity) {
    BusyOverlay busy;
    try {
        auto context = mainContext();
        if (!context || !CoreDataStack::shared()->managedObjectModel()->entity(entity)) return std::nullopt;
        auto rows = context->fetch(
            FetchRequest(std::string(entity)).where(Predicate::eq(BindedServiceCenters::serviceCenterKey, code)));
        return rows ? std::move(*rows) : Rows{};
    } catch (const std::exception&) {
        traceException("getServiceCenterDataHavingSCcode:forEntity:", __LINE__, "ERROR", "",
                       "Retrieving service center data from code for html template data");
        return std::nullopt;
    }
}

// ===== Texts =====

void CoreDataHelper::saveSegmentTextwithdict(const Value& dict) {
    BusyOverlay busy;
    auto row = textRowFor<SegmentText>(retrieveSegmentTextfor(dict));
    if (!row) return;
    fillText(row, dict);
    saveAllCDStuff();
}

void CoreDataHelper::saveEquipmentTextwithdict(const Value& dict) {
    BusyOverlay busy;
    auto row = textRowFor<EquipmentText>(retrieveEquipmentmentTextfor(dict));
    if (!row) return;
    fillText(row, dict);
    row->setValue(EquipmentText::EquipmentText_.name(), dict["EquipmentText"]);
    saveAllCDStuff();
}

std::vector<std::shared_ptr<SegmentText>> CoreDataHelper::retrieveSegmentTextfor(const Value& dict) {
    BusyOverlay busy;
    return fetchRows<SegmentText>(textIdentity<SegmentText>(dict));
}

std::vector<std::shared_ptr<EquipmentText>> CoreDataHelper::retrieveEquipmentmentTextfor(const Value& dict) {
    BusyOverlay busy;
    return fetchRows<EquipmentText>(textIdentity<EquipmentText>(dict));
}

void CoreDataHelper::insertNewSegmentTexts(const Value::List& texts, const std::string& companyName) {
    BusyOverlay busy;
    const auto& emp = AppDelegate::shared()->emp;
    const std::string employeeNo = emp ? emp->text("EmployeeNo") : std::string();
    for (const auto& dict : texts) {
        auto row = makeObject<SegmentText>();
        if (!row) return;
        row->setValue(SegmentText::serviceOrderNo.name(), dict["SONo"]);
        row->setValue(SegmentText::segmentNo.name(), dict["SOSegmentNo"]);
        row->set(SegmentText::company, companyName);
        row->set(SegmentText::employeeNo, employeeNo);
        row->setValue(SegmentText::updatestatus.name(), dict["UpdateStatus"]);
        row->set(SegmentText::segdict, dict);
    }
    saveAllCDStuff();
}

std::vector<std::shared_ptr<SegmentText>> CoreDataHelper::retrieveAllOfflineSegmentTextForCompany(
    const std::string& company, const std::string& employee) {
    BusyOverlay busy;
    return fetchRows<SegmentText>(SegmentText::company == company && SegmentText::employeeNo == employee &&
                                  SegmentText::updatestatus == "0");
}

std::vector<std::shared_ptr<SegmentText>> CoreDataHelper::retrieveAllOfflineSegmentTextForCompany(
    const std::string& company, const std::string& employee, const std::string& serviceOrder, const std::string& sos) {
    BusyOverlay busy;
    try {
        return fetchRows<SegmentText>(SegmentText::company == company && SegmentText::employeeNo == employee &&
                                      SegmentText::serviceOrderNo == serviceOrder && SegmentText::segmentNo == sos);
    } catch (const std::exception&) {
        traceException("retrieveAllOfflineSegmentTextForCompany:forEmployee:ServiceOrder:SOS:", __LINE__, "ERROR",
                       "Retrieving segment text", "");
        return {};
    }
}

// ===== Grid =====

void CoreDataHelper::saveGridwithdict(const Value& dict) {
    BusyOverlay busy;
    auto found = retrieveGridfor(dict);
    auto row = found.empty() ? makeObject<Grid>() : found.front();
    if (!row) return;
    row->setValue(Grid::columnName.name(), dict["columnName"]);
    row->setValue(Grid::columnOrder.name(), dict["columnOrder"]);
    row->setValue(Grid::columnValue.name(), dict["columnValue"]);
    row->setValue(Grid::company.name(), dict["company"]);
    row->setValue(Grid::employeeNo.name(), dict["employeeNo"]);
    row->set(Grid::visibility, dict["visibility"].boolValue());
    saveAllCDStuff();
}

std::vector<std::shared_ptr<Grid>> CoreDataHelper::retrieveGridfor(const Value& dict) {
    BusyOverlay busy;
    // The column's own company: matching the signed-in company instead would let another
    // company's column overwrite this one's row.
    return fetchRows<Grid>(Grid::columnName == dict["columnName"] && Grid::columnOrder == dict["columnOrder"] &&
                           Grid::company == dict["company"] && Grid::employeeNo == dict["employeeNo"] &&
                           Grid::columnValue == dict["columnValue"]);
}

// ===== Sign-off template and task catalogue =====

void CoreDataHelper::saveSignOffTemplateForCompany(const std::string& company, const Value& htmlTemplate) {
    auto rows = getSignOffTemplateForCompany(company);
    std::shared_ptr<ReportTemplates> row = rows.empty() ? nullptr : rows.front();
    if (!row) {
        row = makeObject<ReportTemplates>();
        if (!row) return;
        row->set(ReportTemplates::company, company);
    }
    row->setValue(ReportTemplates::templateData.name(), htmlTemplate["SignoffTemplate"]);
    row->set(ReportTemplates::templateTime, Common::getCurrentDateTime());
    saveAllCDStuff();
}

std::vector<std::shared_ptr<ReportTemplates>> CoreDataHelper::getSignOffTemplateForCompany(const std::string& company) {
    BusyOverlay busy;
    try {
        return fetchRows<ReportTemplates>(ReportTemplates::company == company);
    } catch (const std::exception&) {
        traceException("getSignOffTemplateForCompany:", __LINE__, "ERROR", "", "Retrieving signOffReport template");
        return {};
    }
}

void CoreDataHelper::saveTaskMasterdata(const Value::List& records, const std::string& company) {
    BusyOverlay busy;
    // Only this company's catalogue is replaced; other companies keep theirs.
    for (auto& row : fetchRows<TaskMasters>(TaskMasters::company == company)) deleteCDObject(row);
    for (const auto& record : records) {
        auto row = makeObject<TaskMasters>();
        if (!row) return;
        row->set(TaskMasters::company, company);
        row->setValue(TaskMasters::segmentID.name(), record["SegmentID"]);
        row->setValue(TaskMasters::taskCode.name(), record["TaskCode"]);
        row->setValue(TaskMasters::taskDescription.name(), record["TaskDescription"]);
        row->setValue(TaskMasters::taskDescriptionView.name(), record["TaskDescriptionView"]);
        saveAllCDStuff();
    }
}

std::vector<std::shared_ptr<TaskMasters>> CoreDataHelper::getTaskcodeFromMaster(const std::string& company) {
    try {
        return fetchRows<TaskMasters>(TaskMasters::company == company);
    } catch (const std::exception&) {
        traceException("getTaskcodeFromMaster:", __LINE__, "ERROR", "", "Retrieving Task Master data");
        return {};
    }
}

// ===== Deletion =====

platform::Result<void> CoreDataHelper::deleteCDObject(const Row& row) {
    if (auto context = mainContext(); context && row) context->deleteObject(row);
    return saveAllCDStuff();
}

void CoreDataHelper::deleteCDEntityObjects(const std::vector<std::string>& entityNames, const Predicate& predicate) {
    try {
        auto store = CoreDataStack::shared()->persistentStoreCoordinator();
        for (const auto& name : entityNames) {
            if (!store) {
                platform::debugLog("BatchDelete error: " + name + "-" + "no store");
                continue;
            }
            auto deleted = store->batchDelete(FetchRequest(name).where(predicate));
            if (deleted) {
                platform::debugLog("BatchDeleted: " + name + "-" + std::to_string(*deleted));
            } else {
                platform::debugLog("BatchDelete error: " + name + "-" + deleted.error().localizedDescription());
            }
        }
    } catch (const std::exception& e) {
        platform::debugLog(std::string("deleteCDEntityObjects : ") + e.what());
        traceException("deleteCDEntityObjects:predicataString:", __LINE__, "INFO", "", "");
    }
}

platform::Result<void> CoreDataHelper::deleteCDEntityObjects() {
    auto documents = CoreDataStack::shared()->applicationDocumentsDirectory();
    for (const char* folder : {"Data", "Log Trace"}) {
        bool removed = platform::FileManager::removeItem(documents / folder).ok();
        platform::debugLog(std::to_string(removed ? 1 : 0));
    }
    // The secrets of the deleted credentials and user rows go with them, whatever the store says.
    forgetCredentialSecrets();
    platform::Keychain::removeAll(kTokenService);

    auto context = mainContext();
    if (!context) {
        platform::debugLog("deleteCDEntityObjects : no store");
        return platform::Error::withDescription("CoreDataHelper", 1, "The local store is not available.");
    }
    std::optional<platform::Error> failure;
    try {
        auto stack = CoreDataStack::shared();
        for (const auto& name : wipedEntityNames()) {
            if (!stack->managedObjectModel()->entity(name)) continue;
            auto rows = context->fetch(FetchRequest(name));
            if (!rows) {
                if (!failure) failure = rows.error();
                continue;
            }
            for (auto& row : *rows) context->deleteObject(row);
        }
    } catch (const std::exception& e) {
        platform::debugLog(std::string("deleteCDEntityObjects : ") + e.what());
        traceException("deleteCDEntityObjects", __LINE__, "ERROR", "", "");
        if (!failure) failure = platform::Error::withDescription("CoreDataHelper", 2, e.what());
    }
    auto saved = saveAllCDStuff();
    if (!saved && !failure) failure = saved.error();
    if (failure) {
        platform::debugLog("deleteCDEntityObjects : " + failure->localizedDescription());
        return *failure;
    }
    return {};
}

const std::vector<std::string>& CoreDataHelper::wipedEntityNames() {
    static const std::vector<std::string> names = {"Credentials",
                                                   "Users",
                                                   "BindedCompanies",
                                                   "BindedServiceCenters",
                                                   "BindedServiceOrders",
                                                   "Tasks",
                                                   "Timelog",
                                                   "SegmentText",
                                                   "Parts",
                                                   "Parts_Inventory_Warehouse",
                                                   "Parts_Inventory_Location",
                                                   "Equipments",
                                                   "MeterReading",
                                                   "WarrantyDetails",
                                                   "ServiceHistory",
                                                   "ServiceHistoryLines",
                                                   "AttachmentsData",
                                                   "SignOffReports",
                                                   "AllServiceOrders",
                                                   "FileChunks",
                                                   "ManageLabor",
                                                   "TravelDetails",
                                                   "TravelMonthlyWO",
                                                   "Others",
                                                   "Forms",
                                                   "ActiveServiceCenters",
                                                   "LaborMasterData",
                                                   "CompanySettings",
                                                   "LaborLines",
                                                   "ReportTemplates",
                                                   "ServiceOrderInfo",
                                                   "TaskMasters",
                                                   "SignatureData",
                                                   "Grid"};
    return names;
}

}  // namespace corvanta
