#include "app/core/offline/GetAllDataOffline.h"

#include "app/core/base/Common.h"
#include "app/core/soap/XMLOBJ_Common.h"
#include "app/core/soap/XML_obj.h"

namespace corvanta {

namespace {

using platform::Value;
using platform::xml::Element;

// Lists of records read whole by the order reader.
constexpr const char* kRecordLists[] = {"ServiceOrders", "Parts", "PartsWarehouse", "PartsLocation",
                                        "Tasks", "WarrantyDetails", "ServiceOrderHistory"};
// Lists of records built field by field.
constexpr const char* kFieldLists[] = {"EquipmentInfoData", "MeterReadingInfo", "ServiceTextEntities",
                                       "ObjServiceOrderHistorySegment", "LaborTasks", "Others",
                                       "TaskMasters", "ServiceOrderInfo", "EquipmentTextEntities"};
// Fields that hold a list even when they come empty.
constexpr std::string_view kListFields[] = {"LaborDetails", "Others", "PartDetails",
                                            "LaborTask", "TaskCodesMaster", "ServiceOrderOtherInfo"};

bool isListField(std::string_view name) {
    for (std::string_view field : kListFields) {
        if (field == name) return true;
    }
    return false;
}

Value equipmentRecord(const Element& record) {
    Value::Dictionary dict;
    for (const Element* field : record.children()) {
        if (field->name() == "Configuration") {
            dict.insert_or_assign(std::string(field->name()), XMLOBJ_Common::twolevelxml2obj(*field));
        } else {
            dict.insert_or_assign(std::string(field->name()), Value(field->text()));
        }
    }
    return Value(std::move(dict));
}

Value fieldRecord(const Element& record) {
    Value::Dictionary dict;
    for (const Element* field : record.children()) {
        if (field->hasChildren() || isListField(field->name())) {
            Value::List items;
            for (const Element* item : field->children()) items.push_back(XML_obj::parseOrder(*item));
            dict.insert_or_assign(std::string(field->name()), Value(std::move(items)));
        } else {
            dict.insert_or_assign(std::string(field->name()), Value(field->text()));
        }
    }
    return Value(std::move(dict));
}

Value readList(const Element* result, std::string_view name, Value (*read)(const Element&)) {
    Value::List list;
    const Element* holder = result ? result->firstChild(name) : nullptr;
    if (holder) {
        for (const Element* child : holder->children()) {
            Value record = read(*child);
            if (!record.isNull()) list.push_back(std::move(record));
        }
    }
    return Value(std::move(list));
}

}  // namespace

const std::vector<const char*>& GetAllDataOffline::listKeys() {
    static const std::vector<const char*> keys = [] {
        std::vector<const char*> all(std::begin(kRecordLists), std::end(kRecordLists));
        all.insert(all.end(), std::begin(kFieldLists), std::end(kFieldLists));
        return all;
    }();
    return keys;
}

const SoapDeclaration<GetAllDataOffline>& GetAllDataOffline::declaration() {
    using Self = GetAllDataOffline;
    static const SoapDeclaration<Self> declaration{
        {"GetAllDataOffline", "ISynchronize", "ServiceManager/Synchronize.svc"},
        {
            accessToken(),
            fragment("ObjEmp", DataContract::OrganisationManager, &Self::empobj),
            text("Company", &Self::company),
            text("SyncAll", +[](const Self&) { return std::string("0"); }),
            text("SOS", &Self::sos),
            text("ErpCultureID", &Self::erpCultureID),
            text("isTemplateRequired", &Self::isTemplateRequired),
        },
        recordResult(&Self::resultdict, Value::Kind::Dictionary, &Self::readResult),
        true,
    };
    return declaration;
}

Value GetAllDataOffline::readResult(const Element* result) {
    Value out{Value::Dictionary{}};
    for (const char* key : kRecordLists) out.set(key, readList(result, key, &XML_obj::parseOrder));
    for (const char* key : kFieldLists) {
        const std::string_view name = key;
        Value (*read)(const Element&) = &fieldRecord;
        if (name == "EquipmentInfoData") read = &equipmentRecord;
        if (name == "MeterReadingInfo" || name == "ServiceTextEntities") read = &XML_obj::parseOrder;
        out.set(key, readList(result, name, read));
    }
    if (!result) return out;
    if (const Element* signoff = result->firstChild("SignoffTemplate")) {
        out.set("SignoffTemplate", Value::dictionary({{"SignoffTemplate", Common::stringtrim(signoff->text())}}));
    }
    if (const Element* details = result->firstChild("serviceCenterDetails"); details && details->hasChildren()) {
        out.set("serviceCenterDetails", XML_obj::parseCompanySettings(*details));
    }
    return out;
}

}  // namespace corvanta
