#include "app/core/offline/Sync.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <set>
#include <vector>

#include "QuilletFramework/FormManager.h"
#include "QuilletFramework/FormRepositoryConfiguration.h"
#include "app/core/base/Common.h"
#include "app/core/offline/OfflineSignOffReportSync.h"
#include "app/core/offline/SyncDownload.h"
#include "app/core/offline/SyncUpload.h"
#include "app/core/session/DataEncoding.h"
#include "app/core/soap/Obj_xml.h"
#include "app/core/store/ServiceOrderCoreDataHelper.h"
#include "app/core/support/LocalizeManager.h"
#include "app/documents/GetAllFilesCoreDataHelper.h"
#include "app/orders/AllServiceOrderCoreDataHelper.h"
#include "app/shell/AppDelegate.h"
#include "platform/DateFormatter.h"
#include "platform/DebugLog.h"
#include "platform/DispatchQueue.h"
#include "platform/FileManager.h"
#include "platform/Paths.h"
#include "platform/SafePath.h"
#include "platform/Testing.h"
#include "platform/Text.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace corvanta {

namespace {

using platform::Value;
using quillet::FormManager;
using quillet::FormRepositoryConfiguration;

constexpr const char* kAppGroupIdentifier = "group.Halvex.Corvanta";

std::string L(std::string_view key) { return LocalizeManager::localizedStringForKey(key); }

struct Plugged {
    std::mutex mutex;
    std::shared_ptr<Sync::UploadPhase> upload;
    std::shared_ptr<Sync::DownloadPhase> download;
    Sync::AppServices services;
    // Offline reports in a request not answered yet (company, order, segment, file name).
    std::set<std::vector<std::string>> reportsInFlight;
};

Plugged& plugged() {
    static Plugged* state = [] {
        auto* made = new Plugged;
        platform::testing::addResetHook("corvanta.Sync", [made] {
            std::lock_guard lock(made->mutex);
            made->upload.reset();
            made->download.reset();
            made->services = {};
            made->reportsInFlight.clear();
        });
        return made;
    }();
    return *state;
}

std::shared_ptr<Sync::UploadPhase> uploadPhase() {
    std::lock_guard lock(plugged().mutex);
    if (!plugged().upload) plugged().upload = SyncUpload::create();
    return plugged().upload;
}

std::shared_ptr<Sync::DownloadPhase> downloadPhase() {
    std::lock_guard lock(plugged().mutex);
    if (!plugged().download) plugged().download = SyncDownload::create();
    return plugged().download;
}

Sync::AppServices appServices() {
    std::lock_guard lock(plugged().mutex);
    return plugged().services;
}

std::vector<std::string> reportKey(const Value& info) {
    return {info["Company"].stringValue(), info["ServiceOrderNumber"].stringValue(),
            info["ServiceOrderSegment"].stringValue(), info["FileName"].stringValue()};
}

// A report goes in one request at a time: a run started while another's request is out would
// send it twice, and its reply would put back the offline mark the first reply took off.
class ReportClaim {
public:
    // False when the report is already on its way.
    bool claim(const Value& info) {
        std::lock_guard lock(plugged().mutex);
        auto key = reportKey(info);
        if (!plugged().reportsInFlight.insert(key).second) return false;
        keys_.push_back(std::move(key));
        return true;
    }
    void release() {
        std::lock_guard lock(plugged().mutex);
        for (const auto& key : keys_) plugged().reportsInFlight.erase(key);
        keys_.clear();
    }
    ~ReportClaim() { release(); }

private:
    std::vector<std::vector<std::string>> keys_;
};

void onMain(std::function<void()> work) { platform::DispatchQueue::main()->async(std::move(work)); }

// Texts with their digit runs compared as numbers ("2" before "10").
bool numericLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            std::string na = a.substr(i, ei - i), nb = b.substr(j, ej - j);
            na.erase(0, std::min(na.find_first_not_of('0'), na.size()));
            nb.erase(0, std::min(nb.find_first_not_of('0'), nb.size()));
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (na != nb) return na < nb;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    return a.size() - i < b.size() - j;
}

// A server's result read as true: after leading white space, "Y", "y", "T", "t" or 1 to 9.
bool resultAccepted(const std::string& result) {
    std::size_t at = 0;
    while (at < result.size() && std::isspace(static_cast<unsigned char>(result[at]))) ++at;
    if (at == result.size()) return false;
    const char c = result[at];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Base64 in lines of 64 characters separated by CR LF.
std::string base64Lines(const Value::Bytes& bytes) {
    const std::string flat = Data::base64Encoding(bytes);
    std::string out;
    out.reserve(flat.size() + flat.size() / 32);
    for (std::size_t at = 0; at < flat.size(); at += 64) {
        if (at) out += "\r\n";
        out += flat.substr(at, 64);
    }
    return out;
}

// Documents/Data/<order>/<segment>/Sign Off Reports/<file>; nothing when a part would escape.
std::optional<std::filesystem::path> pathForSignOffReportFile(const std::string& fileName, const std::string& so,
                                                              const std::string& sos) {
    auto order = platform::SafePath::joinName(platform::Paths::documents() / "Data", so);
    auto segment = order ? platform::SafePath::joinName(*order, sos) : std::nullopt;
    if (!segment) return std::nullopt;
    return platform::SafePath::joinName(*segment / "Sign Off Reports", fileName);
}

// --- What the forms framework is configured with ---

// One check-list entry per assigned order segment, in order; a segment listed twice counts once.
Value::List checkListEntries(const Value::List& orders, const std::string& language, const std::string& tenantCode) {
    Value::List entries;
    std::set<std::pair<std::string, std::string>> segmentsSeen;
    for (const Value& order : orders) {
        if (!order.contains("IsAssignedOrder")) continue;
        if (!segmentsSeen.insert({order["ServiceOrderNo"].stringValue(), order["ServiceOrderSegmentNo"].stringValue()})
                 .second) {
            continue;
        }
        entries.push_back(Value::dictionary({
            {"activityId", Value("")},
            {"checkListId", Value(Common::defaultToZeroValue(order["CheckList"]))},
            {"jobCode", Value(Common::defaultToAllValue(order["JobCode"]))},
            {"company", order["Company"]},
            // The forms service's own spelling of the key.
            {"languauge", Value(language)},
            {"manufacturer", Value(Common::defaultToAllValue(order["ManufacturerCode"]))},
            {"moduleId", Value("1")},
            {"productCategory", Value("All")},
            {"segmentType", Value(Common::defaultToAllValue(order["SegmentType"]))},
            {"serviceCenter", order["ServiceCenter"]},
            {"serviceType", Value(Common::defaultToAllValue(order["ServiceType"]))},
            {"tenantCode", Value(tenantCode)},
            {"businessPartnerId", Value(Common::defaultToAllValue(order["CustomerCode"]))},
            {"modelCode", Value(Common::defaultToAllValue(order["ModelNo"]))},
            {"serviceOrder", order["ServiceOrderNo"]},
            {"serviceSegment", order["ServiceOrderSegmentNo"]},
            {"unitNo", order["UnitNo"]},
        }));
    }
    return entries;
}

// One entry per assigned order number, in order of first appearance: its segments (each once,
// from every listed order of that number) and the unit of the last of them.
Value::List orderUnitEntries(const Value::List& orders) {
    std::vector<std::string> orderNumbers;
    for (const Value& order : orders) {
        if (order.contains("IsAssignedOrder")) orderNumbers.push_back(order["ServiceOrderNo"].stringValue());
    }
    Value::List entries;
    std::set<std::string> numbersDone;
    for (const std::string& so : orderNumbers) {
        if (!numbersDone.insert(so).second) continue;
        Value::List segments;
        std::set<std::string> segmentsDone;
        Value unitNo("");
        for (const Value& order : orders) {
            if (order["ServiceOrderNo"].stringValue() != so) continue;
            if (segmentsDone.insert(order["ServiceOrderSegmentNo"].stringValue()).second) {
                segments.push_back(order["ServiceOrderSegmentNo"]);
            }
            unitNo = order["UnitNo"];
        }
        entries.push_back(Value::dictionary(
            {{"ServiceOrder", Value(so)}, {"ListServiceSegment", Value(std::move(segments))}, {"UnitNo", unitNo}}));
    }
    return entries;
}

// The unit details of the first listed order; an empty dictionary when none is listed.
Value unitDetailsOf(const Value::List& orders, const std::string& language, const Employee& emp) {
    if (orders.empty()) return Value(Value::Dictionary{});
    const Value& first = orders.front();
    return Value::dictionary({
        {"serviceOrder", first["ServiceOrderNo"]},
        {"serviceSegment", first["ServiceOrderSegmentNo"]},
        {"defaultCompany", first["Company"]},
        {"moduleId", Value("1")},
        {"unitNo", first["UnitNo"]},
        {"defaultServiceCenterName", first["ServiceCenterName"]},
        {"defaultServiceCenterCode", first["ServiceCenter"]},
        {"serialNumber", first["SerialNo"]},
        {"languageCode", Value(language)},
        {"checkListId", Value(Common::defaultToZeroValue(first["CheckList"]))},
        {"jobCode", Value(Common::defaultToAllValue(first["JobCode"]))},
        {"segmentType", Value(Common::defaultToAllValue(first["SegmentType"]))},
        {"serviceType", Value(Common::defaultToAllValue(first["ServiceType"]))},
        {"manufacturer", Value(Common::defaultToAllValue(first["ManufacturerCode"]))},
        {"businessPartnerId", Value(Common::defaultToAllValue(first["CustomerCode"]))},
        {"modelCode", Value(Common::defaultToAllValue(first["ModelNo"]))},
        {"productCategory", Value("All")},
        {"employeeTimeZoneOffset", Value(emp.text("TimeZoneOffset"))},
    });
}

// Hands the framework the technician, his orders and units and the app's display settings.
void fillFormsConfiguration(const Value::List& orders, const SettingsBO& settings, const Employee& emp) {
    const std::string tenantCode = settings.text("QuilletTenantCode");
    // The synchronisation run keeps its own culture table ("5" is Japanese here), which the
    // date-locale table already is; the forms screens use the bridge's table.
    const std::string language = Common::cultureLocaleIdentifier(emp.text("CultureID"));
    auto config = FormRepositoryConfiguration::shared();
    config->setUserId(emp.text("EmployeeID"));
    config->setEmployeeNo(emp.text("EmployeeNo"));
    config->setUserName(emp.text("EmployeeName"));
    config->setBaseURL(settings.text("QuilletAPIURL"));
    config->setUnitDetails(unitDetailsOf(orders, language, emp));
    config->setAuthenticateUserParameters(Common::formsAuthenticationParameters());
    config->setServiceOrderDetailsList(Value(checkListEntries(orders, language, tenantCode)));
    config->setServiceOrderUnitNumberList(Value(orderUnitEntries(orders)));
    config->setAppGroupIdentifier(kAppGroupIdentifier);
    config->setShowMenuButton(false);
    config->setUseCollapsibleLayout(true);
    config->setDateFormat(settings.text("DateFormat"));
    config->setTimeFormat(Common::is12HrsTimeFormat() ? "hh:mm a" : "HH:mm");
    config->setTimeZone(emp.text("EmployeeTimeZone"));
    config->setIsMobileModeEnable(true);
    config->setIsMobileModeVisible(true);
    config->setSyncLocalization(false);
    config->setShowAllTransaction(!Common::getaccessrightsformenu("quilletviewtranhistbyuser")["Authorize"].boolValue());
    FormManager::shared()->setFormConfigWithFormRepositoryConfig(config);
}

}  // namespace

void Sync::setUploadPhase(std::shared_ptr<UploadPhase> phase) {
    std::lock_guard lock(plugged().mutex);
    plugged().upload = std::move(phase);
}

void Sync::setDownloadPhase(std::shared_ptr<DownloadPhase> phase) {
    std::lock_guard lock(plugged().mutex);
    plugged().download = std::move(phase);
}

void Sync::setAppServices(AppServices services) {
    std::lock_guard lock(plugged().mutex);
    plugged().services = std::move(services);
}

Sync::AppServices Sync::installedAppServices() { return appServices(); }

// --- Entry points ---

void Sync::syncdata(Completion completion, bool withSync) {
    syncdata(std::move(completion), withSync, true);
}

void Sync::syncdata(Completion completion, bool withSync, bool callStartedTaskAPI) {
    auto self = shared_from_this();
    auto called = std::make_shared<bool>(false);
    Completion wrapped = [self, called, completion = std::move(completion)](bool) {
        if (*called) return;
        *called = true;
        self->syncCompletion();
        if (completion) completion(true);
    };
    executeupload1(std::move(wrapped), withSync, callStartedTaskAPI);
}

void Sync::syncCompletion() {
    onMain([] {
        const AppServices services = appServices();
        const bool clockedIn = AppDelegate::shared()->emp->isClockedIn();
        const auto& location = clockedIn ? services.startlocationupdates : services.stoplocationupdates;
        if (location) location();
        if (services.updatebellcounter) services.updatebellcounter();
    });
}

void Sync::executeupload1(Completion completion, bool withSync, bool callStartedTaskAPI) {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, completion, withSync, callStartedTaskAPI](bool online) {
        if (!online) {
            self->endOffline(completion, withSync);
            return;
        }
        FormRepositoryConfiguration::shared()->setOfflineModeEnabled(false);
        uploadPhase()->upload(self, withSync, callStartedTaskAPI, [self, completion, withSync](UploadOutcome outcome) {
            self->afterUpload(outcome, completion, withSync);
        });
    });
}

void Sync::endOffline(const Completion& completion, bool withSync) {
    FormRepositoryConfiguration::shared()->setOfflineModeEnabled(true);
    Common::Nointernet();
    if (completion) completion(true);
    switchcheck(withSync);
}

void Sync::afterUpload(UploadOutcome outcome, const Completion& completion, bool withSync) {
    switch (outcome) {
    case UploadOutcome::Offline:
        endOffline(completion, withSync);
        return;
    case UploadOutcome::JournalReplied:
        if (withSync) {
            syncForms(completion);
        } else {
            removesync();
            if (completion) completion(true);
            executedownloadForSeviceOrderSegments("");
        }
        return;
    case UploadOutcome::NoJournalRows:
        if (withSync) {
            auto self = shared_from_this();
            FormManager::shared()->checkSubmitRequestRequiredWithCompletion([self, completion](bool required) {
                onMain([self, completion, required] {
                    if (required) {
                        self->syncForms(completion);
                    } else if (completion) {
                        completion(true);
                    }
                });
            });
        } else {
            executedownloadForSeviceOrderSegments("");
        }
        return;
    }
}

void Sync::syncForms(const Completion& completion) {
    loadQuilletLibraryWithSync(std::nullopt, [completion](bool) {
        removesync();
        if (completion) completion(true);
    }, true);
}

void Sync::executedownloadForSeviceOrderSegments(const std::string& orderSegments) {
    auto self = shared_from_this();
    Common::isNetworkAvailable([self, orderSegments](bool online) {
        if (!online) {
            FormRepositoryConfiguration::shared()->setOfflineModeEnabled(true);
            return;
        }
        FormRepositoryConfiguration::shared()->setOfflineModeEnabled(false);
        self->addLoaderwithTitle(0);
        downloadPhase()->download(self, orderSegments, [self, orderSegments](bool stored) {
            self->afterDownload(orderSegments, stored);
        });
    });
}

void Sync::afterDownload(const std::string& orderSegments, bool stored) {
    // A failed download has told the delegate to keep the app online: do not go offline.
    if (!stored) {
        removesync();
        return;
    }
    const auto app = AppDelegate::shared();
    const bool mayUseChecklists = Common::getaccessrightsformenu("checklistforms")["Authorize"].boolValue();
    if (!mayUseChecklists || app->settings->text("QuilletAPIURL").empty()) {
        gooffline();
        removesync();
        return;
    }
    auto self = shared_from_this();
    loadQuilletLibraryWithSync(orderSegments, [self, orderSegments](bool success) {
        if (!success) {
            Common::showAlert(L("ATError"), "Unable to download checklists", L("AlertButtonTitle1"), "", 1001);
        } else {
            const std::vector<std::string> parts = platform::text::split(orderSegments, '-');
            if (parts.size() > 1) {
                onMain([parts] {
                    const auto emp = AppDelegate::shared()->emp;
                    AllServiceOrderCoreDataHelper::updateIsOfflineServiceOrdersEntity(
                        parts[0], parts[1], emp->text("Company"), emp->text("ServiceCenter"), "");
                });
            }
            self->gooffline();
        }
        removesync();
    }, false);
}

// --- The forms step ---

void Sync::getAssignedServiceOrders(const std::optional<std::string>& orderSegments) {
    ordersArray.clear();
    const auto emp = AppDelegate::shared()->emp;
    const std::string company = emp->text("Company"), serviceCenter = emp->text("ServiceCenter");
    // A download of all segments passes an empty text: that is the assigned orders too.
    if (orderSegments && !orderSegments->empty()) {
        const std::vector<std::string> parts = platform::text::split(*orderSegments, '-');
        const bool oneSegment = parts.size() == 2;
        for (const auto& row : AllServiceOrderCoreDataHelper::retrieve_AllServiceOrderswithSO(
                 oneSegment ? parts[0] : *orderSegments, oneSegment ? parts[1] : "", company, serviceCenter)) {
            ordersArray.push_back(row->get(AllServiceOrders::otherinfo));
        }
        return;
    }
    if (auto rows = ServiceOrderCoreDataHelper::retrieve_BindedServiceOrderswithIndex(0, true, company, serviceCenter)) {
        for (const auto& row : *rows) ordersArray.push_back(row->get(BindedServiceOrders::otherinfo));
    }
}

void Sync::loadQuilletLibraryWithSync(std::optional<std::string> orderSegments, Completion isfinished,
                                      bool withOnlySyncData) {
    auto self = shared_from_this();
    onMain([self, orderSegments = std::move(orderSegments), isfinished = std::move(isfinished), withOnlySyncData] {
        const auto app = AppDelegate::shared();
        self->getAssignedServiceOrders(orderSegments);
        if (self->ordersArray.empty()) self->ordersArray = app->ordersArray;
        fillFormsConfiguration(self->ordersArray, *app->settings, *app->emp);

        if (withOnlySyncData) {
            self->syncOfflineFormData([isfinished](bool done) {
                if (isfinished) isfinished(done);
            });
            return;
        }
        self->getOfflineFormData([self, isfinished](bool success) {
            if (!success) {
                platform::debugLog("Forms offline data sync failed");
                if (isfinished) isfinished(false);
                return;
            }
            onMain([self, isfinished] {
                const auto emp = AppDelegate::shared()->emp;
                for (const Value& order : self->ordersArray) {
                    AllServiceOrderCoreDataHelper::updateIsOfflineServiceOrdersEntity(
                        order["ServiceOrderNo"].stringValue(), order["ServiceOrderSegmentNo"].stringValue(),
                        emp->text("Company"), emp->text("ServiceCenter"), "");
                }
                if (isfinished) isfinished(true);
            });
        });
    });
}

void Sync::syncOfflineFormData(Completion completion) {
    Common::takeDownLoader();
    addLoaderwithTitle(1);
    FormManager::shared()->syncLocalTransactionsToServerWithCompletion([completion](bool result) {
        onMain([completion, result] {
            removesync();
            if (completion) completion(result);
        });
    });
}

void Sync::getOfflineFormData(Completion completion) {
    addLoaderwithTitle(0);
    FormManager::shared()->syncDataForOfflineModeWithCompletion([completion](bool synced) {
        onMain([completion, synced] {
            if (!synced) {
                Common::takeDownLoader();
                if (completion) completion(false);
                return;
            }
            const auto finish = [completion](bool downloaded) {
                removesync();
                Common::takeDownLoader();
                if (completion) completion(downloaded);
            };
            // The framework never answers a download with no check-list entry: nothing to fetch.
            if (FormRepositoryConfiguration::shared()->serviceOrderDetailsList().empty()) {
                finish(true);
                return;
            }
            FormManager::shared()->downloadOfflineModeDataWithCompletion(
                [finish](bool downloaded, std::int64_t, std::optional<std::string>) {
                    onMain([finish, downloaded] { finish(downloaded); });
                });
        });
    });
}

// --- Steps the phases use ---

void Sync::uploadOfflineGeneratedSignoffReports() {
    const auto emp = AppDelegate::shared()->emp;
    const std::string company = emp->text("Company");
    const auto records = GetAllFilesCoreDataHelper::retrieveGetAllFilesWithCompany(company, "signoff", true);
    if (records.empty()) return;

    std::vector<std::string> segments;
    for (const auto& record : records) {
        segments.push_back(record->get(SignOffReports::otherInfo)["ServiceOrderSegment"].stringValue());
    }
    std::stable_sort(segments.begin(), segments.end(), numericLess);
    std::string segmentList;
    for (const auto& segment : segments) segmentList += (segmentList.empty() ? "" : "_") + segment;

    std::string fileUserData;
    std::vector<Value> sent;
    auto claim = std::make_shared<ReportClaim>();
    for (const auto& record : records) {
        const Value info = record->get(SignOffReports::otherInfo);
        const std::string storedName = info["FileName"].stringValue();
        auto path = pathForSignOffReportFile(storedName, info["ServiceOrderNumber"].stringValue(),
                                             info["ServiceOrderSegment"].stringValue());
        if (!path) continue;
        auto bytes = platform::FileManager::contents(*path);
        if (!bytes || !claim->claim(info)) continue;
        auto sentName = OfflineSignOffReportSync::sentFileName(storedName, segmentList);
        if (!sentName) {
            platform::debugLog("Array doesn't have enough elements.");
            sentName = storedName;
        }
        fileUserData += OfflineSignOffReportSync::filesUserDataElement(info, base64Lines(*bytes), *sentName);
        sent.push_back(info);
    }
    if (fileUserData.empty()) return;

    auto request = OfflineSignOffReportSync::create();
    request->fileUserData = std::move(fileUserData);
    request->empobj = Obj_xml::createXMLObject(Value(emp->dict())).value_or("");
    request->queryTheServer([sent = std::move(sent), claim](const std::shared_ptr<OfflineSignOffReportSync>& reply) {
        claim->release();
        if (reply->errorText()) {
            Common::showAlert(L("ATError"), *reply->errorText(), L("AlertButtonTitle1"), "", 1001);
            return;
        }
        const Value& results = reply->resultarray;
        // A report without a result of its own was not confirmed: it stays offline.
        for (std::size_t i = 0; i < sent.size() && i < results.size(); ++i) {
            Value info = sent[i];
            if (info.empty()) continue;
            if (resultAccepted(results[i].stringValue())) info.set("isOfflineReport", Value("false"));
            GetAllFilesCoreDataHelper::saveGetAllFiles(
                {info}, info["ServiceOrderNumber"].stringValue(), info["ServiceOrderSegment"].stringValue(),
                info["unitNo"].stringValue(), info["Company"].stringValue(), "1", "signoff");
        }
    });
}

void Sync::addLoaderwithTitle(std::int64_t messageIndex) {
    onMain([messageIndex] {
        auto window = platform::ui::Application::shared()->keyWindow();
        if (!window) return;
        while (auto old = window->viewWithTag(kProgressOverlayTag)) old->removeFromSuperview();

        using namespace platform::ui;
        const double W = Screen::bounds().size.width;
        const bool pad = Screen::isPad();
        const auto scaled = [W, pad](double d) { return pad ? d + 2 * W / 375 : d * W / 375; };
        const double margin = scaled(10), gap = scaled(5), row = scaled(45);
        const double boxWidth = pad ? 0.6 * W : W - 2 * margin;

        auto overlay = View::create(window->bounds());
        overlay->setTag(kProgressOverlayTag);
        auto backdrop = View::create(window->bounds());
        backdrop->setBackgroundColor(Color::gray());
        backdrop->setAlpha(0.8);
        overlay->addSubview(backdrop);

        auto box = View::create();
        box->setBackgroundColor(Color::whiteColor());
        box->setCornerRadius(5);
        const auto label = [&](const std::string& text, const char* font, double size, double y, double height) {
            auto l = Label::create(Rect(0, y, boxWidth, height));
            l->setText(text);
            l->setFont(Font::named(font, scaled(size)));
            l->setTextAlignment(TextAlignment::Center);
            l->setTextColor(Color::black());
            box->addSubview(l);
        };
        double y = 0;
        label(L("SyncProgress"), "HelveticaNeueLTPro-Th", 20, y, row);
        y += row;
        auto line = ImageView::create(Image::named("popupline"));
        const double lineHeight = line->image() ? line->image()->size().height : 0;
        line->setFrame(Rect(0, y, boxWidth, lineHeight));
        box->addSubview(line);
        y += lineHeight + 2 * gap;
        label(L("PleaseWaitMsg"), "HelveticaNeueLTCom-Roman", 15, y, row / 2);
        y += row / 2 + 4 * gap;
        auto spinner = ActivityIndicator::create(ActivityIndicator::Style::Gray);
        spinner->setHidesWhenStopped(true);
        const double spin = 20;
        spinner->setFrame(Rect(boxWidth / 2 - spin / 2, y - spin / 2, spin, spin));
        spinner->startAnimating();
        box->addSubview(spinner);
        y += spin / 2;
        label(L(messageIndex == 0 ? "DownloadingDataMsg" : "UploadingDataMsg"), "HelveticaNeueLTCom-Roman", 15, y,
              row / 2);
        y += row / 2 + 2 * gap;
        const Rect bounds = window->bounds();
        box->setFrame(Rect(bounds.size.width / 2 - boxWidth / 2, bounds.size.height / 2 - y / 2, boxWidth, y));
        overlay->addSubview(box);
        window->addSubview(overlay);
    });
}

void Sync::removesync() {
    onMain([] {
        auto window = platform::ui::Application::shared()->keyWindow();
        if (!window) return;
        if (auto overlay = window->viewWithTag(kProgressOverlayTag)) overlay->removeFromSuperview();
    });
}

void Sync::switchcheck(bool withSync) {
    if (!withSync && thedelegate) thedelegate->noswitchchange();
}

void Sync::gooffline() {
    if (thedelegate) thedelegate->gooffline();
    FormRepositoryConfiguration::shared()->setOfflineModeEnabled(true);
}

}  // namespace corvanta
