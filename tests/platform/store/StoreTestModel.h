#pragma once

// A small model in the shape of the app's and the forms framework's stores, shared by the
// store tests and the store-writer helper program.

#include <memory>
#include <string>
#include <vector>

#include "platform/store/Store.h"

namespace store_test_model {

using namespace platform::store;

class Timelog : public Entity<Timelog> {
public:
    static constexpr const char* entityName = "Timelog";
    static constexpr TextAttribute technician{"technician"};
    static constexpr TextAttribute task{"task"};
    static constexpr TextAttribute taskstatus{"taskstatus"};
    static constexpr TextAttribute updatestatus{"updatestatus"};
    static constexpr DateAttribute starttime{"starttime"};
    static constexpr ValueAttribute otherInfo{"otherInfo"};
    static std::vector<EntityDescription::Member> members() {
        return {technician, task, taskstatus, updatestatus, starttime, otherInfo};
    }
};

class Orders : public Entity<Orders> {
public:
    static constexpr const char* entityName = "Orders";
    static constexpr TextAttribute serviceOrderNo{"serviceOrderNo"};
    static constexpr TextAttribute company{"company"};
    static constexpr TextAttribute action{"action"};
    static constexpr DateAttribute estimatedstarttime{"estimatedstarttime"};
    static constexpr Int32Attribute lineNo{"lineNo"};
    static constexpr BoolAttribute isUploaded{"isUploaded"};
    static std::vector<EntityDescription::Member> members() {
        return {serviceOrderNo, company, action, estimatedstarttime, lineNo, isUploaded};
    }
};

class Credentials : public Entity<Credentials> {
public:
    static constexpr const char* entityName = "Credentials";
    static constexpr TextAttribute employeeNo{"employeeNo"};
    static constexpr TextAttribute locationInterval{"locationInterval"};
    static constexpr BoolAttribute calendarSyncMode{"calendarSyncMode"};
    static constexpr Int64Attribute loginCount{"loginCount"};
    static std::vector<EntityDescription::Member> members() {
        return {employeeNo.requiredValue(), locationInterval.withDefault("15"), calendarSyncMode.withDefault(true),
                loginCount};
    }
};

class Users : public Entity<Users> {
public:
    static constexpr const char* entityName = "Users";
    static constexpr TextAttribute employeeNo{"employeeNo"};
    static constexpr ToMany usersCompanies{"usersCompanies", "BindedCompanies", "user"};
    static std::vector<EntityDescription::Member> members() { return {employeeNo, usersCompanies}; }
};

class BindedCompanies : public Entity<BindedCompanies> {
public:
    static constexpr const char* entityName = "BindedCompanies";
    static constexpr TextAttribute companyName{"companyName"};
    static constexpr ToMany userServiceCenters{"userServiceCenters", "BindedServiceCenters", "company"};
    static std::vector<EntityDescription::Member> members() { return {companyName, userServiceCenters}; }
};

class BindedServiceCenters : public Entity<BindedServiceCenters> {
public:
    static constexpr const char* entityName = "BindedServiceCenters";
    static constexpr TextAttribute serviceCenterKey{"serviceCenterKey"};
    static std::vector<EntityDescription::Member> members() { return {serviceCenterKey}; }
};

inline std::shared_ptr<const Model> model() {
    static std::shared_ptr<const Model> built =
        *Model::make("StoreTest", {EntityDescription::of<Timelog>(), EntityDescription::of<Orders>(),
                                   EntityDescription::of<Credentials>(), EntityDescription::of<Users>(),
                                   EntityDescription::of<BindedCompanies>(), EntityDescription::of<BindedServiceCenters>()});
    return built;
}

}  // namespace store_test_model
