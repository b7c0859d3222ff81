#include "app/core/base/Common.h"
#include "app/core/offline/OfflineSyncTimelog.h"

#include "app/core/soap/Obj_xml.h"
#include "app/core/store/Entities.h"
#include "app/core/store/StoreSupport.h"
#include "platform/DateFormatter.h"
#include "platform/Locale.h"
#include "platform/TimeZone.h"
#include "platform/xml/Escaping.h"

namespace corvanta {

namespace {

using platform::Value;

constexpr const char* kDateTime = "yyyy-MM-dd'T'HH:mm:ss";

Value resultText(const platform::xml::Element& child) {
    return Value(child.text().empty() ? std::string("2") : child.text());
}

// A one-level list as one dictionary; the address and travel lists inside it likewise.
Value merged(const Value& list) {
    if (list.isDictionary()) return list;
    Value out{Value::Dictionary{}};
    const Value::List* items = list.listPtr();
    if (!items) return out;
    for (const Value& item : *items) {
        const Value::Dictionary* entry = item.dictionaryPtr();
        if (!entry) continue;
        for (const auto& [key, value] : *entry) {
            const bool nested = key == "WorksiteAddress" || key == "EquipmentAddress" || key == "travelinfo";
            out.set(key, nested && value.isList() ? merged(value) : value);
        }
    }
    return out;
}

void element(std::string& out, const char* name, const std::string& text) {
    out += "<d4p1:";
    out += name;
    out += '>';
    out += platform::xml::escape(text);
    out += "</d4p1:";
    out += name;
    out += '>';
}

// An absent date goes as nil: an empty text is no date the service can read.
void dateElement(std::string& out, const char* name, const std::optional<platform::Date>& date) {
    if (!date) {
        out += std::string("<d4p1:") + name + " i:nil=\"true\"/>";
        return;
    }
    element(out, name, OfflineSyncTimelog::dateText(*date));
}

// The travel information of the row's segment record, when it is to go along.
std::optional<Value> travelInfo(const Timelog& row, bool travelInMiles) {
    const Value other = row.get(Timelog::otherInfo);
    if (other.isNull() || !travelInMiles) return std::nullopt;
    const Value task = merged(other["Task"]);
    Value travel = merged(task["travelinfo"]);
    if (travel.empty()) return std::nullopt;
    for (const char* key : {"TravelEstimatedStartTime", "TravelEstimatedEndTime"}) {
        if (!travel.contains(key)) continue;
        if (auto utc = Common::getUTCdatefromstring(travel[key])) {
            travel.set(key, Value(OfflineSyncTimelog::dateText(*utc)));
        }
    }
    if (task.contains("ActualMiles")) {
        travel.set("EstimatedMiles", task["ActualMiles"]);
    } else if (travel.contains("ActualMiles")) {
        travel.set("EstimatedMiles", travel["ActualMiles"]);
    }
    return travel;
}

}  // namespace

const SoapDeclaration<OfflineSyncTimelog>& OfflineSyncTimelog::declaration() {
    using Self = OfflineSyncTimelog;
    static const SoapDeclaration<Self> declaration{
        {"OfflineSyncTimelog", "ISynchronize", "ServiceManager/Synchronize.svc"},
        {
            accessToken(),
            fragment("ObjEmployee", DataContract::OrganisationManager, &Self::empobj),
            fragment("ObjOffline_SyncTimeLog", DataContract::CorvantaManager, &Self::timelogarray),
            text("approvedfrom", &Self::approvedfrom),
            text("createdBy", &Self::createdBy),
        },
        recordResult(&Self::resultarray, Value::Kind::List, &Self::readResult),
        true,
    };
    return declaration;
}

Value OfflineSyncTimelog::readResult(const platform::xml::Element* result) {
    // Without the result element the reply says nothing about the rows: unreadable.
    if (!result) return Value();
    return eachChild<&resultText>(result);
}

std::string OfflineSyncTimelog::dateText(platform::Date date) {
    platform::DateFormatter formatter;
    formatter.setLocale(platform::Locale::posix());
    formatter.setTimeZone(platform::TimeZone::utc());
    formatter.setDateFormat(kDateTime);
    return formatter.string(date);
}

std::string OfflineSyncTimelog::timeLogElement(const Timelog& row, bool travelInMiles) {
    const auto text = [&](const platform::store::TextAttribute& attribute) {
        return row.get(attribute).value_or("");
    };
    std::string out = "<d4p1:Offline_SyncTimeLog>";
    dateElement(out, "EndTime", row.get(Timelog::endtime));
    dateElement(out, "EstimatedEndTime", row.get(Timelog::estendtime));
    dateElement(out, "EstimatedStartTime", row.get(Timelog::eststarttime));

    const Value labor = row.get(Timelog::laborInfo);
    const std::string pairs =
        labor.dictionaryPtr() ? Obj_xml::createKeyValueStringXMLForDictionary(*labor.dictionaryPtr()) : std::string();
    if (pairs.empty()) {
        out += "<d4p1:LaborData/>";
    } else {
        out += "<d4p1:LaborData xmlns:d4p2=\"" +
               platform::xml::escape(SoapNamespaces::dataContract(DataContract::CommonComponents)) + "\" xmlns:i=\"" +
               SoapNamespaces::kSchemaInstance + "\">" + pairs + "</d4p1:LaborData>";
    }
    element(out, "ParentTimeLogID", "");
    element(out, "Reason", text(Timelog::reason));
    dateElement(out, "RegistrationDate", row.get(Timelog::registrationdate));
    element(out, "SOSegment", text(Timelog::segmentNo));
    element(out, "ServiceOrder", text(Timelog::serviceOrderNo));
    element(out, "Shift", text(Timelog::shift));
    dateElement(out, "StartTime", row.get(Timelog::starttime));
    element(out, "StartedCompany", text(Timelog::startedcompany));
    element(out, "StartedServiceCenter", text(Timelog::startedservicecenter));
    element(out, "Task", text(Timelog::task));
    element(out, "TaskStatus", text(Timelog::taskstatus));
    element(out, "Technician", text(Timelog::technician));
    if (auto travel = travelInfo(row, travelInMiles)) {
        out += "<d4p1:Triinfo xsi:nil=\"false\">" + Obj_xml::createXMLForDict(*travel->dictionaryPtr()) +
               "</d4p1:Triinfo>";
    } else {
        out += "<d4p1:Triinfo xsi:nil=\"true\"/>";
    }
    out += "</d4p1:Offline_SyncTimeLog>";
    return out;
}

}  // namespace corvanta
