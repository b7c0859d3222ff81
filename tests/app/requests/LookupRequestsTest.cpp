// The look-up and settings requests of the feature areas against the fake back office: where
// each goes, the body it sends, how its reply lands in its result, and how faults reach
// errorText.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/store/CoreDataHelper.h"
#include "app/documents/DocumentRequests.h"
#include "app/equipment/EquipmentScreenRequests.h"
#include "app/equipment/EquipmentSearchRequests.h"
#include "app/labor/LaborRecordsRequests.h"
#include "app/labor/LaborReviewRequests.h"
#include "app/orders/OrderCreationRequests.h"
#include "app/parts/AddPartRequests.h"
#include "app/parts/PartsChargesRequests.h"
#include "app/reports/ServiceQuoteRequests.h"
#include "app/reports/VideoChatRequests.h"
#include "app/shell/LoginSettingsRequests.h"
#include "tests/app/soap/RequestTestSupport.h"

namespace lookup_requests_test {

using platform::Value;
using request_test_support::kArrays;
using request_test_support::kDataContracts;
using request_test_support::kFaultWithoutMessage;
using request_test_support::kSchemaInstance;
using request_test_support::Prepared;
using request_test_support::prepared;

class LookupRequests : public request_test_support::BackOfficeRequestTest {
protected:
    LookupRequests() {
        backOffice.addService("IEmployee", "OrganisationManager/EmployeeService.svc");
        backOffice.addService("ICustomerService", "OrganisationManager/CustomerService.svc");
        backOffice.addService("ILaborTimeRecords", "ServiceManager/LaborTimeRecordsService.svc");
        backOffice.addService("IPartService", "ServiceManager/PartService.svc");
        backOffice.addService("IOthersService", "ServiceManager/OthersService.svc");
        backOffice.addService("IEquipmentService", "ServiceManager/EquipmentService.svc");
        backOffice.addService("IDocumentService", "ServiceManager/DocumentService.svc/soap");
        backOffice.addService("ITask", "ServiceManager/TaskService.svc");
    }
};

Value centres(const std::vector<corvanta::BindedServiceCentersBO>& list) {
    Value::List out;
    for (const auto& c : list) out.push_back(Value::list({Value(c.serviceCenterKey), Value(c.serviceCenterValue)}));
    return Value(std::move(out));
}

std::string contract(const char* element, const char* module) {
    return std::string("<") + element + " xmlns:d4p1=\"" + kDataContracts + module + ".DataContracts\" xmlns:i=\"" +
           kSchemaInstance + "\">";
}

TEST_F(LookupRequests, EachRequestSendsItsBodyAndReadsItsResult) {
    struct Case {
        const char* name;
        std::function<Prepared()> make;
        std::string action;
        std::string path;
        std::vector<std::string> bodyParts;  // telling stretches of the body as sent
        std::string resultXml;               // what <Op>Result holds
        Value expected;
    };
    const std::vector<Case> cases = {
        {"configured companies keep their blanks",
         [] { return prepared(corvanta::GetConfiguredCompanies::create(), &corvanta::GetConfiguredCompanies::configuredCompaniesArray); },
         "ISettings/GetConfiguredCompanies", "/Settings/SettingsService.svc",
         {"<GetConfiguredCompanies xmlns=\"http://tempuri.org/\"></GetConfiguredCompanies>"},
         "<string> 100</string><string>200</string>", Value::list({" 100", "200"})},
        {"bound service centres sorted by trimmed key, directory mode as \"ad\"",
         [] {
             auto r = corvanta::GetBindedServiceCenters::create();
             r->employeeNo = "E7", r->companyName = "100", r->ADEnabled = "true";
             return Prepared{r, [r] { return centres(r->getServiceCenters); }};
         },
         "IAuthentication/GetServiceCenterwithEmployeeNoandCompany", "/OrganisationManager/AuthenticationService.svc",
         {"<GetServiceCenterwithEmployeeNoandCompany xmlns=\"http://tempuri.org/\"><EmployeeNo><![CDATA[E7]]></EmployeeNo>"
          "<Company><![CDATA[100]]></Company><ADEnabled><![CDATA[ad]]></ADEnabled>"},
         "<KeyValueOfstringstring><Key> 20</Key><Value>North</Value></KeyValueOfstringstring>"
         "<KeyValueOfstringstring><Key>10</Key><Value> Main </Value></KeyValueOfstringstring>"
         "<KeyValueOfstringstring><Key>3</Key><Value>East</Value></KeyValueOfstringstring>",
         Value::list({Value::list({"10", " Main "}), Value::list({"20", "North"}), Value::list({"3", "East"})})},
        {"bound service centres of a local account",
         [] {
             auto r = corvanta::GetBindedServiceCenters::create();
             r->ADEnabled = "azuread";
             return Prepared{r, [r] { return centres(r->getServiceCenters); }};
         },
         "IAuthentication/GetServiceCenterwithEmployeeNoandCompany", "/OrganisationManager/AuthenticationService.svc",
         {"<ADEnabled><![CDATA[localdb]]></ADEnabled>"}, "", Value(Value::List{})},
        {"active service centres in reply order",
         [] {
             auto r = corvanta::GetActiveServiceCenter::create();
             r->company = "100", r->aciveFlagBool = "true", r->dataLanguage = "D";
             return Prepared{r, [r] { return centres(r->arrServiceCenters); }};
         },
         "ISettings/GetActiveServiceCenter", "/Settings/SettingsService.svc",
         {"<company><![CDATA[100]]></company><aciveFlag><![CDATA[true]]></aciveFlag><DataLanguage><![CDATA[D]]></DataLanguage>"},
         "<SC><ServiceCenterCode> 20\t</ServiceCenterCode><ServiceCenterName>North</ServiceCenterName></SC>"
         "<SC><ServiceCenterCode>10</ServiceCenterCode><ServiceCenterName>Main</ServiceCenterName></SC>",
         Value::list({Value::list({"20", "North"}), Value::list({"10", "Main"})})},
        {"app version record",
         [] { return prepared(corvanta::GetAppVersionsData::create(), &corvanta::GetAppVersionsData::responseDict); },
         "ISettings/GetAppVersions", "/Settings/SettingsService.svc",
         {"<AppPlatform><![CDATA[ios]]></AppPlatform><IsActive><![CDATA[true]]></IsActive></GetAppVersions>"},
         "<AppVersionData><VersionId> 4.2 </VersionId><BuildNo/></AppVersionData>",
         Value::dictionary({{"VersionId", "4.2"}, {"BuildNo", ""}})},
        {"settings of one company",
         [] {
             auto r = corvanta::GetCompanySettings::create();
             r->company = "100";
             return prepared(r, &corvanta::GetCompanySettings::result);
         },
         "ISettings/GetCompanySettings", "/Settings/SettingsService.svc",
         {"<GetCompanySettings xmlns=\"http://tempuri.org/\"><DictKey><![CDATA[100]]></DictKey></GetCompanySettings>"},
         "<ShowAllServiceCenter>true</ShowAllServiceCenter><SeparatePartSearch/>",
         Value::dictionary({{"ShowAllServiceCenter", "true"}, {"SeparatePartSearch", ""}})},
        {"settings of all companies",
         [] { return prepared(corvanta::GetCompaniesSettings::create(), &corvanta::GetCompaniesSettings::result); },
         "ISettings/GetCompaniesSettings", "/Settings/SettingsService.svc", {"<GetCompaniesSettings xmlns="},
         "<C><Key>100</Key><Value><A>1</A></Value></C>",
         Value::list({Value::dictionary({{"Key", "100"}, {"Value", Value::list({Value::dictionary({{"A", "1"}})})}})})},
        {"logout with an empty answer reads FALSE",
         [] {
             auto r = corvanta::Logout::create();
             r->username = "E7", r->company = "100", r->servicecenter = "SC1", r->computerName = "ios";
             return prepared(r, &corvanta::Logout::logoutResponse);
         },
         "IAuthentication/Logout", "/OrganisationManager/AuthenticationService.svc",
         {"<Logout xmlns=\"http://tempuri.org/\"><employeeno><![CDATA[E7]]></employeeno><company><![CDATA[100]]></company>"
          "<appServiccenter><![CDATA[SC1]]></appServiccenter><Computername><![CDATA[ios]]></Computername></Logout>"},
         "", Value("FALSE")},
        {"technicians as employee records",
         [] {
             auto r = corvanta::GetAllTechician::create();
             r->company = "100", r->serviceCenter = "SC1", r->employeeNo = "E7", r->role = "Foreman";
             r->searchText = "a]]>b", r->dataLanguage = "D";
             return Prepared{r, [r] {
                                 Value::List out;
                                 for (const auto& e : r->techArray) out.push_back(Value(e->text("EmployeeNo")));
                                 return Value(std::move(out));
                             }};
         },
         "IEmployee/GetAllTechician", "/OrganisationManager/EmployeeService.svc",
         {"<accesstoken><![CDATA[tok-123]]></accesstoken><company><![CDATA[100]]></company>"
          "<serviceCenter><![CDATA[SC1]]></serviceCenter><employeeNo><![CDATA[E7]]></employeeNo><Role><![CDATA[Foreman]]></Role>"
          "<searchText><![CDATA[a]]]]><![CDATA[>b]]></searchText><DataLanguage><![CDATA[D]]></DataLanguage>"},
         "<Employee><EmployeeNo> E9 </EmployeeNo></Employee><Employee><EmployeeNo>E10</EmployeeNo></Employee>",
         Value::list({"E9", "E10"})},
        {"labor records of a day carry the signed-in technician",
         [] {
             auto r = corvanta::GetLaborTimeRecordsWithStartedTasks::create();
             r->empobj = "<d4p1:EmployeeNo><![CDATA[E9]]></d4p1:EmployeeNo>";
             r->currentDateString = "2025-06-15T10:00:00", r->enteredDateString = "2025-06-14T00:00:00";
             r->company = "100", r->appServiceCenter = "SC1", r->source = "ios";
             return prepared(r, &corvanta::GetLaborTimeRecordsWithStartedTasks::laborTimeRecordsarray);
         },
         "IServiceOrder/GetLaborTimeRecordsWithStartedTasks", "/ServiceManager/ServiceOrderService.svc",
         {contract("employee", "OrganisationManager") + "<d4p1:EmployeeNo><![CDATA[E9]]></d4p1:EmployeeNo></employee>"
          "<currentdateTime><![CDATA[2025-06-15T10:00:00]]></currentdateTime>"
          "<entereddateTime><![CDATA[2025-06-14T00:00:00]]></entereddateTime><company><![CDATA[100]]></company>"
          "<applicationServiceCenter><![CDATA[SC1]]></applicationServiceCenter>"
          "<loggedInEmployeeNo><![CDATA[E7]]></loggedInEmployeeNo><source><![CDATA[ios]]></source>"},
         "<Labor><TaskCode>T1</TaskCode><Duration/></Labor>",
         Value::list({Value::dictionary({{"TaskCode", "T1"}, {"Duration", ""}})})},
        {"approval sends integers and reads the flag",
         [] {
             auto r = corvanta::ApproveLabors::create();
             r->company = "100", r->approver = "Anna", r->language = "de-DE", r->employeeNo = "E7";
             r->sequenceNos = {Value("12"), Value(7), Value(" -3x"), Value("abc")};
             return Prepared{r, [r] {
                                 return Value::dictionary({{"text", Value(r->stringResponse)}, {"flag", Value(r->boolResponse)}});
                             }};
         },
         "ILaborTimeRecords/ApproveLabors", "/ServiceManager/LaborTimeRecordsService.svc",
         {"<approver><![CDATA[Anna]]></approver><origin><![CDATA[CorvantaiOSMobile]]></origin>"
          "<language><![CDATA[de-DE]]></language>",
          std::string("<sequenceNos xmlns:d4p1=\"") + kArrays + "\" xmlns:i=\"" + kSchemaInstance +
              "\"><d4p1:int><![CDATA[12]]></d4p1:int><d4p1:int><![CDATA[7]]></d4p1:int>"
              "<d4p1:int><![CDATA[-3]]></d4p1:int><d4p1:int><![CDATA[0]]></d4p1:int></sequenceNos>"
              "<EmployeeNo><![CDATA[E7]]></EmployeeNo></ApproveLabors>"},
         "true", Value::dictionary({{"text", "true"}, {"flag", true}})},
        {"labor master data",
         [] {
             auto r = corvanta::GetLaborMasterData::create();
             r->company = "100";
             return prepared(r, &corvanta::GetLaborMasterData::result);
         },
         "ILaborTimeRecords/GetLaborMasterData", "/ServiceManager/LaborTimeRecordsService.svc",
         {"<accesstoken><![CDATA[tok-123]]></accesstoken><company><![CDATA[100]]></company></GetLaborMasterData>"},
         "<MasterData><Type>Roles</Type><Data><KeyValuePair><Key>R1</Key><Value>Fitter</Value></KeyValuePair></Data>"
         "</MasterData>",
         Value::dictionary({{"Roles", Value::dictionary({{"R1", "Fitter"}})}})},
        {"other charges",
         [] {
             auto r = corvanta::GetOthers::create();
             r->company = "100", r->serviceorder = "SO1", r->segment = "10", r->employeeNo = "E7", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetOthers::arrResponse);
         },
         "IOthersService/GetOthers", "/ServiceManager/OthersService.svc",
         {"<companyName><![CDATA[100]]></companyName><serviceOrder><![CDATA[SO1]]></serviceOrder>"
          "<segment><![CDATA[10]]></segment><employeeNo><![CDATA[E7]]></employeeNo>"},
         "<Others><LineNo>1</LineNo></Others>", Value::list({Value::dictionary({{"LineNo", "1"}})})},
        {"part return with receipt: return error gives its message",
         [] {
             auto r = corvanta::ReturnParts::create();
             r->company = "100", r->partQty = "2", r->employeeNo = "E7", r->isCreateReturnReceipt = "true";
             return prepared(r, &corvanta::ReturnParts::stringresponse);
         },
         "IPartService/ReturnParts", "/ServiceManager/PartService.svc",
         {"<partQuantity><![CDATA[2]]></partQuantity>", "<employeeno><![CDATA[E7]]></employeeno>",
          "<IsCreateReturnReceipt><![CDATA[1]]></IsCreateReturnReceipt></ReturnParts>"},
         "<KV><Key>PartReturnStaus</Key><Value>Error</Value></KV><KV><Key>PartReturnMsg</Key><Value>No stock</Value></KV>"
         "<KV><Key>PartReceiptStaus</Key><Value>Success</Value></KV>",
         Value("No stock")},
        {"part return with receipt: both succeed gives the empty text",
         [] {
             auto r = corvanta::ReturnParts::create();
             r->isCreateReturnReceipt = "true";
             return prepared(r, &corvanta::ReturnParts::stringresponse);
         },
         "IPartService/ReturnParts", "/ServiceManager/PartService.svc", {},
         "<KV><Key>PartReturnStaus</Key><Value>Success</Value></KV><KV><Key>PartReturnMsg</Key><Value>Returned</Value></KV>"
         "<KV><Key>PartReceiptStaus</Key><Value>Success</Value></KV>",
         Value("")},
        {"part return with receipt: failed receipt gives the receipt message",
         [] {
             auto r = corvanta::ReturnParts::create();
             r->isCreateReturnReceipt = "True";
             return prepared(r, &corvanta::ReturnParts::stringresponse);
         },
         "IPartService/ReturnParts", "/ServiceManager/PartService.svc", {"<IsCreateReturnReceipt><![CDATA[1]]>"},
         "<KV><Key>PartReturnStaus</Key><Value>Success</Value></KV>"
         "<KV><Key>PartReceiptStaus</Key><Value>Error</Value></KV><KV><Key>PartReceiptMsg</Key><Value>Bin locked</Value></KV>",
         Value("Bin locked")},
        {"part return alone reads only the return message",
         [] {
             auto r = corvanta::ReturnParts::create();
             r->isCreateReturnReceipt = "false";
             return prepared(r, &corvanta::ReturnParts::stringresponse);
         },
         "IPartService/ReturnParts", "/ServiceManager/PartService.svc", {"<IsCreateReturnReceipt><![CDATA[0]]>"},
         "<KV><Key>PartReturnStaus</Key><Value>Error</Value></KV><KV><Key>PartReturnMsg</Key><Value>Too many</Value></KV>",
         Value("Too many")},
        {"part suggestions",
         [] {
             auto r = corvanta::GetPartsForAutoSuggest::create();
             r->searchtext = "FIL", r->noofrecords = "20", r->company = "100", r->servicecenter = "SC1";
             r->searchDesc = "", r->searchSeparate = "true", r->employeeNo = "E7", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetPartsForAutoSuggest::partssarray);
         },
         "IPartService/GetPartsForAutoSuggest", "/ServiceManager/PartService.svc",
         {"<searchText><![CDATA[FIL]]></searchText><noOfRecords><![CDATA[20]]></noOfRecords>"
          "<companyName><![CDATA[100]]></companyName><serviceCenter><![CDATA[SC1]]></serviceCenter>"
          "<searchDesc><![CDATA[]]></searchDesc><searchSeparate><![CDATA[true]]></searchSeparate>"},
         "<Part><PartCode>F-1</PartCode></Part>", Value::list({Value::dictionary({{"PartCode", "F-1"}})})},
        {"replacement parts",
         [] {
             auto r = corvanta::GetReplacementParts::create();
             r->searchText = "F-1", r->company = "100", r->serviceCenter = "SC1";
             return prepared(r, &corvanta::GetReplacementParts::partssarray);
         },
         "IPartService/GetReplacementParts", "/ServiceManager/PartService.svc",
         {"<searchText><![CDATA[F-1]]></searchText><companyName><![CDATA[100]]></companyName>"},
         "", Value(Value::List{})},
        {"linked orders of a unit",
         [] {
             auto r = corvanta::GetEquipmentLinkedServiceOrder::create();
             r->unitNumber = "U-1", r->pagestart = "3", r->rowcount = "20", r->sortby = "OrderDate";
             r->sortdirection = "DESC", r->companylist = "<d4p1:string><![CDATA[100]]></d4p1:string>";
             r->employeeNo = "E7";
             return prepared(r, &corvanta::GetEquipmentLinkedServiceOrder::ordersarray);
         },
         "IEquipmentService/GetEquipmentLinkedServiceOrders", "/ServiceManager/EquipmentService.svc",
         {"<unitnumber><![CDATA[U-1]]></unitnumber><pagestart><![CDATA[3]]></pagestart><rowcount><![CDATA[20]]></rowcount>"
          "<sortby><![CDATA[OrderDate]]></sortby><sortdirection><![CDATA[DESC]]></sortdirection>",
          std::string("<companylist xmlns:d4p1=\"") + kArrays + "\" xmlns:i=\"" + kSchemaInstance +
              "\"><d4p1:string><![CDATA[100]]></d4p1:string></companylist><employeeNo><![CDATA[E7]]></employeeNo>"
              "<currentEmployee xmlns:d4p1="},
         "<SO><ServiceOrderNo>SO1</ServiceOrderNo></SO>", Value::list({Value::dictionary({{"ServiceOrderNo", "SO1"}})})},
        {"models",
         [] {
             auto r = corvanta::GetModelsForAutoSuggest::create();
             r->employeeNo = "E7", r->company = "100", r->searchtext = "D6", r->numberOfRecord = "10";
             return prepared(r, &corvanta::GetModelsForAutoSuggest::arrResponse);
         },
         "IEquipmentService/GetModelsForAutoSuggest", "/ServiceManager/EquipmentService.svc",
         {"<EmployeeNo><![CDATA[E7]]></EmployeeNo><company><![CDATA[100]]></company><searchText><![CDATA[D6]]></searchText>"
          "<noOfRecords><![CDATA[10]]></noOfRecords>"},
         "<M><ModelCode>D6 </ModelCode><Blank>  </Blank></M>",
         Value::list({Value::dictionary({{"ModelCode", "D6"}, {"Blank", ""}})})},
        {"unit change with an empty answer",
         [] {
             auto r = corvanta::ChangeUnitNumber::create();
             r->employeeNo = "E7", r->company = "100", r->cultureID = "2", r->ChangeUnitOnSOHeader = "yes";
             r->serviceOrderNo = "SO1", r->serviceOrderSegmentNo = "10", r->unitNo = "U-2";
             return prepared(r, &corvanta::ChangeUnitNumber::stringresponse);
         },
         "IServiceOrder/ChangeServiceOrder", "/ServiceManager/ServiceOrderService.svc",
         {"<cultureID><![CDATA[2]]></cultureID><ChangeUnitOnSOHeader><![CDATA[yes]]></ChangeUnitOnSOHeader>",
          "<unitNo><![CDATA[U-2]]></unitNo>", "<employee xmlns:d4p1="},
         "", Value("")},
        {"history search converts dates; the to-date covers its day",
         [] {
             auto r = corvanta::SearchEquipmentLinkedServiceOrders::create();
             r->unitNumber = "U-1", r->pagestart = "1", r->rowcount = "20", r->fromdate = "05-Mar-2024";
             r->todate = "07-Mar-2024", r->company = "100", r->employeeNo = "E7";
             return prepared(r, &corvanta::SearchEquipmentLinkedServiceOrders::ordersarray);
         },
         "IEquipmentService/SearchEquipmentLinkedServiceOrders", "/ServiceManager/EquipmentService.svc",
         {"<ordernumber><![CDATA[]]></ordernumber><FromDate xsi:nil=\"false\"><![CDATA[2024-03-05T00:00:00]]></FromDate>"
          "<ToDate xsi:nil=\"false\"><![CDATA[2024-03-07T23:59:59]]></ToDate><company><![CDATA[100]]></company>"},
         "", Value(Value::List{})},
        {"history search without dates marks them nil",
         [] {
             auto r = corvanta::SearchEquipmentLinkedServiceOrders::create();
             r->todate = "not a date";
             return prepared(r, &corvanta::SearchEquipmentLinkedServiceOrders::ordersarray);
         },
         "IEquipmentService/SearchEquipmentLinkedServiceOrders", "/ServiceManager/EquipmentService.svc",
         {"<FromDate xsi:nil=\"true\"><![CDATA[]]></FromDate><ToDate xsi:nil=\"true\"><![CDATA[]]></ToDate>"}, "",
         Value(Value::List{})},
        {"equipment location with a nested record",
         [] {
             auto r = corvanta::GetEquipmentLocation::create();
             r->unitnumber = "U-1", r->company = "100";
             return prepared(r, &corvanta::GetEquipmentLocation::dictLocation);
         },
         "IEquipmentService/GetEquipmentLocation", "/ServiceManager/EquipmentService.svc",
         {"<unitnumber><![CDATA[U-1]]></unitnumber><company><![CDATA[100]]></company>"},
         "<Latitude> 52.5 </Latitude><Address><City>Berlin</City></Address>",
         Value::dictionary({{"Latitude", "52.5"}, {"Address", Value::dictionary({{"City", "Berlin"}})}})},
        {"customer contacts",
         [] {
             auto r = corvanta::GetCustomerContactDetails::create();
             r->so = "SO1", r->bpid = "C9", r->company = "100";
             return prepared(r, &corvanta::GetCustomerContactDetails::arrResponse);
         },
         "IServiceOrder/GetCustomerContactDetails", "/ServiceManager/ServiceOrderService.svc",
         {"<SO><![CDATA[SO1]]></SO><BPid><![CDATA[C9]]></BPid><company><![CDATA[100]]></company>"},
         "<Contact><Name>Ben</Name></Contact>", Value::list({Value::dictionary({{"Name", "Ben"}})})},
        {"equipment details as one record, segment in decimal",
         [] {
             auto r = corvanta::GetEquipmentDetails::create();
             r->unitnumber = "U-1", r->company = "100", r->so = "SO1", r->sos = 0;
             return prepared(r, &corvanta::GetEquipmentDetails::dictResponse);
         },
         "IEquipmentService/GetEquipmentDetails", "/ServiceManager/EquipmentService.svc",
         {"<so><![CDATA[SO1]]></so><sos><![CDATA[0]]></sos>"}, "<UnitNo> U-1 </UnitNo>",
         Value::dictionary({{"UnitNo", "U-1"}})},
        {"lines of business with an empty search text",
         [] {
             auto r = corvanta::GetLineOfBusinesses::create();
             r->employeeNo = "E7", r->company = "100";
             return prepared(r, &corvanta::GetLineOfBusinesses::arrResponse);
         },
         "IServiceOrder/GetLineOfBusinesses", "/ServiceManager/ServiceOrderService.svc",
         {"<company><![CDATA[100]]></company><searchText><![CDATA[]]></searchText>"},
         "<LOB><LineOfBusinessCode>AG</LineOfBusinessCode><LineOfBusinessDesc>Farm</LineOfBusinessDesc></LOB>",
         Value::list({Value::dictionary({{"LineOfBusinessCode", "AG"}, {"LineOfBusinessDesc", "Farm"}})})},
        {"customer equipment page",
         [] {
             auto r = corvanta::GetCustomerEquipmentDetails::create();
             r->employeeNo = "E7", r->company = "100", r->customer = "C9", r->isLookup = 1, r->index = 2;
             r->pageSize = 20, r->isAddEquipment = 0;
             return prepared(r, &corvanta::GetCustomerEquipmentDetails::arrResponse);
         },
         "IEquipmentService/GetCustomerEquipmentDetails", "/ServiceManager/EquipmentService.svc",
         {"<customer><![CDATA[C9]]></customer><user><![CDATA[E7]]></user><isLookup><![CDATA[1]]></isLookup>"
          "<pageSize><![CDATA[20]]></pageSize><index><![CDATA[2]]></index><isAddEquipment><![CDATA[0]]></isAddEquipment>"},
         "", Value(Value::List{})},
        {"equipment search",
         [] {
             auto r = corvanta::GetEquipments::create();
             r->company = "100", r->user = "E7", r->noOfrecords = 10, r->pageIndex = 1, r->pageSize = 20;
             r->ConfigurationCode = "CFG";
             return prepared(r, &corvanta::GetEquipments::arrResponse);
         },
         "IEquipmentService/GetEquipments", "/ServiceManager/EquipmentService.svc",
         {"<user><![CDATA[E7]]></user><noOfRecords><![CDATA[10]]></noOfRecords>",
          "<pageIndex><![CDATA[1]]></pageIndex><pageSize><![CDATA[20]]></pageSize>"
          "<ConfigurationCode><![CDATA[CFG]]></ConfigurationCode>"},
         "<E><UnitNo>U-1</UnitNo></E><E><UnitNo>U-2</UnitNo></E>",
         Value::list({Value::dictionary({{"UnitNo", "U-1"}}), Value::dictionary({{"UnitNo", "U-2"}})})},
        {"customers",
         [] {
             auto r = corvanta::GetCustomers::create();
             r->employeeNo = "E7", r->company = "100", r->searchtext = "Mü", r->isLookup = 1, r->pageSize = 20, r->index = 2;
             return prepared(r, &corvanta::GetCustomers::arrResponse);
         },
         "ICustomerService/GetCustomers", "/OrganisationManager/CustomerService.svc",
         {"<searchText><![CDATA[Mü]]></searchText><isLookup><![CDATA[1]]></isLookup><pageSize><![CDATA[20]]></pageSize>"
          "<index><![CDATA[2]]></index>"},
         "<Customer><CustomerID>C9</CustomerID></Customer>", Value::list({Value::dictionary({{"CustomerID", "C9"}})})},
        {"job codes",
         [] {
             auto r = corvanta::GetJobCodes::create();
             r->employeeNo = "E7", r->company = "100", r->searchText = "J", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetJobCodes::arrResponse);
         },
         "IServiceOrder/GetJobCodes", "/ServiceManager/ServiceOrderService.svc",
         {"<employeeNo><![CDATA[E7]]></employeeNo><company><![CDATA[100]]></company><searchText><![CDATA[J]]></searchText>"
          "<DataLanguage><![CDATA[D]]></DataLanguage></GetJobCodes>"},
         "<J><JobCode>J1</JobCode></J>", Value::list({Value::dictionary({{"JobCode", "J1"}})})},
        {"service types",
         [] { return prepared(corvanta::GetServiceTypes::create(), &corvanta::GetServiceTypes::arrResponse); },
         "IServiceOrder/GetServiceTypes", "/ServiceManager/ServiceOrderService.svc", {"<GetServiceTypes xmlns="},
         "<T><ServiceType>S</ServiceType></T>", Value::list({Value::dictionary({{"ServiceType", "S"}})})},
        {"warranties send English whatever the data language",
         [] {
             auto r = corvanta::GetSegmentDetailsForAutoSuggest::create();
             r->searchText = "W", r->NoOfRecords = "10", r->showAll = "1", r->serviceOrderNo = "SO1", r->segmentNo = "10";
             r->unitNo = "U-1", r->segmentType = "ST", r->company = "100", r->employeeNo = "E7", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetSegmentDetailsForAutoSuggest::arrResponse);
         },
         "IServiceOrder/GetSegmentDetailsForAutoSuggest", "/ServiceManager/ServiceOrderService.svc",
         {"<searchText><![CDATA[W]]></searchText><NoofRecords><![CDATA[10]]></NoofRecords><showAll><![CDATA[1]]></showAll>"
          "<serviceOrderNo><![CDATA[SO1]]></serviceOrderNo><segmentNo><![CDATA[10]]></segmentNo><unitNo><![CDATA[U-1]]></unitNo>"
          "<segmentType><![CDATA[ST]]></segmentType><companyNo><![CDATA[100]]></companyNo>"
          "<employeeNo><![CDATA[E7]]></employeeNo><dataLanguage><![CDATA[en_US]]></dataLanguage>"},
         "", Value(Value::List{})},
        {"manufacturers",
         [] {
             auto r = corvanta::GetOEMForAutoSuggest::create();
             r->searchText = "CA", r->NoOfRecords = "10", r->company = "100", r->employeeNo = "E7";
             return prepared(r, &corvanta::GetOEMForAutoSuggest::arrResponse);
         },
         "IServiceOrder/GetOEMForAutoSuggest", "/ServiceManager/ServiceOrderService.svc",
         {"<NoofRecords><![CDATA[10]]></NoofRecords><companyNo><![CDATA[100]]></companyNo><employeeNo><![CDATA[E7]]></employeeNo>"
          "<dataLanguage><![CDATA[en_US]]></dataLanguage>"},
         "<O><OEMCode>CAT</OEMCode></O>", Value::list({Value::dictionary({{"OEMCode", "CAT"}})})},
        {"job groups by model",
         [] {
             auto r = corvanta::GetJobGroups::create();
             r->employeeNo = "E7", r->company = "100", r->byModel = 1, r->model = "D6", r->manufacturer = "CAT";
             return prepared(r, &corvanta::GetJobGroups::arrResponse);
         },
         "IServiceOrder/GetJobGroups", "/ServiceManager/ServiceOrderService.svc",
         {"<byModel><![CDATA[1]]></byModel><model><![CDATA[D6]]></model><manufacturer><![CDATA[CAT]]></manufacturer>"},
         "", Value(Value::List{})},
        {"addresses of a business partner",
         [] {
             auto r = corvanta::GetBusinessPartnerAddress::create();
             r->employeeNo = "E7", r->businessPartnerID = "C9", r->company = "100", r->isLookup = 0;
             return prepared(r, &corvanta::GetBusinessPartnerAddress::arrResponse);
         },
         "IServiceOrder/GetAllAddresses", "/ServiceManager/ServiceOrderService.svc",
         {"<GetAllAddresses xmlns=\"http://tempuri.org/\"><accesstoken><![CDATA[tok-123]]></accesstoken>"
          "<employeeNo><![CDATA[E7]]></employeeNo><businessPartnerID><![CDATA[C9]]></businessPartnerID>"
          "<company><![CDATA[100]]></company><searchText><![CDATA[]]></searchText><isLookup><![CDATA[0]]></isLookup>"},
         "<A><AddressCode>W1</AddressCode></A>", Value::list({Value::dictionary({{"AddressCode", "W1"}})})},
        {"new order answered with key/value pairs",
         [] {
             auto r = corvanta::CreateNewServiceOrder::create();
             r->empObj = "<d4p1:EmployeeNo><![CDATA[E7]]></d4p1:EmployeeNo>";
             r->serviceOrderObj = "<d4p1:Customer><![CDATA[C9]]></d4p1:Customer>";
             return prepared(r, &corvanta::CreateNewServiceOrder::responseDict);
         },
         "IServiceOrder/CreateNewServiceOrder", "/ServiceManager/ServiceOrderService.svc",
         {contract("serviceOrder", "CorvantaManager") + "<d4p1:Customer><![CDATA[C9]]></d4p1:Customer></serviceOrder>"},
         "<KeyValuePair><Key>ServiceOrderNo</Key><Value> SO9 </Value></KeyValuePair>",
         Value::dictionary({{"ServiceOrderNo", "SO9"}})},
        {"file list without a unit",
         [] {
             auto r = corvanta::GetAllFiles::create();
             r->company = "100", r->serviceOrder = "SO1", r->segNo = "10", r->unitnumber = "N/A";
             r->fileType = "images", r->employeeNo = "E7";
             return prepared(r, &corvanta::GetAllFiles::array_response);
         },
         "IDocumentService/GetAllFiles", "/ServiceManager/DocumentService.svc/soap",
         {"<Company><![CDATA[100]]></Company><ServiceOrderNumber><![CDATA[SO1]]></ServiceOrderNumber>"
          "<ServiceOrderSegment><![CDATA[10]]></ServiceOrderSegment><UnitNo><![CDATA[]]></UnitNo>"
          "<IsDataRequired><![CDATA[0]]></IsDataRequired><FileType><![CDATA[images]]></FileType>"},
         "<File><FileName>a.jpg</FileName></File>", Value::list({Value::dictionary({{"FileName", "a.jpg"}})})},
        {"saved files with an empty answer read Success",
         [] {
             auto r = corvanta::SaveAllFiles::create();
             r->files = "<d4p1:File><d4p1:FileName><![CDATA[a.jpg]]></d4p1:FileName></d4p1:File>";
             return prepared(r, &corvanta::SaveAllFiles::stringresponse);
         },
         "IServiceOrder/SaveAllFiles", "/ServiceManager/ServiceOrderService.svc",
         {contract("Files", "CorvantaManager") + "<d4p1:File>"}, "", Value("Success")},
        {"quote settings",
         [] {
             auto r = corvanta::ServiceQuoteSettings::create();
             r->employeeNo = "E7", r->company = "100", r->ServiceCentre = "SC1";
             return prepared(r, &corvanta::ServiceQuoteSettings::arrResponse);
         },
         "IServiceOrder/ServiceQuoteSettings", "/ServiceManager/ServiceOrderService.svc",
         {"<employeeNo><![CDATA[E7]]></employeeNo><Company><![CDATA[100]]></Company><ServiceCenter><![CDATA[SC1]]></ServiceCenter>"},
         "<S><Type>sendsms</Type><Status>true</Status></S>",
         Value::list({Value::dictionary({{"Type", "sendsms"}, {"Status", "true"}})})},
        {"quote request without items or order marks both nil",
         [] {
             auto r = corvanta::SaveServiceQuoteRequest::create();
             r->unitObj = "<d4p1:UnitNo><![CDATA[U-1]]></d4p1:UnitNo>", r->mobileNos = "0170;0171";
             r->emailIds = "a@b.c", r->notes = "n", r->isEqExists = "true";
             return prepared(r, &corvanta::SaveServiceQuoteRequest::arrResponse);
         },
         "IServiceOrder/SaveServiceQuoteRequest", "/ServiceManager/ServiceOrderService.svc",
         {contract("Unitdetails", "CorvantaManager") + "<d4p1:UnitNo><![CDATA[U-1]]></d4p1:UnitNo></Unitdetails>",
          "<Mobileno><![CDATA[0170;0171]]></Mobileno><Email><![CDATA[a@b.c]]></Email><Notes><![CDATA[n]]></Notes>",
          "<Exists><![CDATA[true]]></Exists>",
          std::string("<itemdetails xmlns:d4p1=\"") + kDataContracts + "CorvantaManager.DataContracts\" xsi:nil=\"true\">"
              "</itemdetails><ServiceOrder xmlns:d4p1=\"" + kDataContracts +
              "CorvantaManager.DataContracts\" xsi:nil=\"true\"></ServiceOrder></SaveServiceQuoteRequest>"},
         "<R><Status>Success</Status></R>", Value::list({Value::dictionary({{"Status", "Success"}})})},
        {"quote request with items",
         [] {
             auto r = corvanta::SaveServiceQuoteRequest::create();
             r->items = "<d4p1:ItemDetails><d4p1:ItemCode><![CDATA[I1]]></d4p1:ItemCode></d4p1:ItemDetails>";
             return prepared(r, &corvanta::SaveServiceQuoteRequest::arrResponse);
         },
         "IServiceOrder/SaveServiceQuoteRequest", "/ServiceManager/ServiceOrderService.svc",
         {"CorvantaManager.DataContracts\" xsi:nil=\"false\"><d4p1:ItemDetails>"}, "", Value(Value::List{})},
        {"tasks",
         [] {
             auto r = corvanta::GetAllTask::create();
             r->company = "100", r->searchText = "", r->excludePredefinedTasks = "false", r->employeeNo = "E7";
             return prepared(r, &corvanta::GetAllTask::tasksarray);
         },
         "ITask/GetAllTask", "/ServiceManager/TaskService.svc",
         {"<searchText><![CDATA[]]></searchText><excludePredefinedTasks><![CDATA[false]]></excludePredefinedTasks>"},
         "<T><TaskCode>T1</TaskCode></T>", Value::list({Value::dictionary({{"TaskCode", "T1"}})})},
        {"units send the signed-in employee last",
         [] {
             auto r = corvanta::GetUnitDetails::create();
             r->company = "100", r->searchText = "U", r->noofrecords = "10", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetUnitDetails::arrResponse);
         },
         "IEquipmentService/GetUnitDetails", "/ServiceManager/EquipmentService.svc",
         {"<NoofRecords><![CDATA[10]]></NoofRecords><DataLanguage><![CDATA[D]]></DataLanguage>"
          "<EmployeeNo><![CDATA[E7]]></EmployeeNo></GetUnitDetails>"},
         "", Value(Value::List{})},
        {"customer details",
         [] {
             auto r = corvanta::GetCustomerDetails::create();
             r->company = "100", r->searchText = "M", r->noofrecords = "10", r->employeeNo = "E7";
             return prepared(r, &corvanta::GetCustomerDetails::arrResponse);
         },
         "ICustomerService/GetCustomerDetails", "/OrganisationManager/CustomerService.svc",
         {"<company><![CDATA[100]]></company><searchText><![CDATA[M]]></searchText><NoofRecords><![CDATA[10]]></NoofRecords>"
          "<employeeNo><![CDATA[E7]]></employeeNo>"},
         "<C><CustomerID>C9</CustomerID></C>", Value::list({Value::dictionary({{"CustomerID", "C9"}})})},
        {"employee details",
         [] { return prepared(corvanta::GetEmployeeDetails::create(), &corvanta::GetEmployeeDetails::arrResponse); },
         "IEmployee/GetEmployeeDetails", "/OrganisationManager/EmployeeService.svc", {"<NoofRecords><![CDATA[]]>"},
         "<E><EmployeeId>E9</EmployeeId></E>", Value::list({Value::dictionary({{"EmployeeId", "E9"}})})},
        {"segment numbers trimmed",
         [] {
             auto r = corvanta::GetServiceOrderSegments::create();
             r->companyNo = "100", r->employeeNo = "E7", r->serviceOrder = "SO1";
             return prepared(r, &corvanta::GetServiceOrderSegments::arrResponse);
         },
         "IServiceOrder/GetServiceOrderSegments", "/ServiceManager/ServiceOrderService.svc",
         {"<companyNo><![CDATA[100]]></companyNo><employeeNo><![CDATA[E7]]></employeeNo><serviceOrder><![CDATA[SO1]]></serviceOrder>"},
         "<string> 10 </string><string>20</string>", Value::list({"10", "20"})},
        {"call history",
         [] {
             auto r = corvanta::GetHistoryForVideoChat::create();
             r->employeecode = "E7", r->index = "0", r->pageSize = "20", r->company = "100", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetHistoryForVideoChat::arrResponse);
         },
         "ICommunication/GetHistoryForVideoChat", "/ServiceManager/CommunicationService.svc",
         {"<employeecode><![CDATA[E7]]></employeecode><index><![CDATA[0]]></index><PageSize><![CDATA[20]]></PageSize>"
          "<Company><![CDATA[100]]></Company><DataLanguage><![CDATA[D]]></DataLanguage>"},
         "<H><RoomName>r1</RoomName></H>", Value::list({Value::dictionary({{"RoomName", "r1"}})})},
        {"users to call about a segment",
         [] {
             auto r = corvanta::GetUsersForVideoChat::create();
             r->employeecode = "E7", r->company = "100", r->serviceCenter = "SC1", r->foremanCode = "F1";
             r->so = "SO1", r->sos = "10", r->dataLanguage = "D";
             return prepared(r, &corvanta::GetUsersForVideoChat::arrResponse);
         },
         "ICommunication/GetUsersForVideoChat", "/ServiceManager/CommunicationService.svc",
         {"<Company><![CDATA[100]]></Company><ServiceOrder><![CDATA[SO1]]></ServiceOrder><Segment><![CDATA[10]]></Segment>"
          "<ServiceCenter><![CDATA[SC1]]></ServiceCenter><ForemanCode><![CDATA[F1]]></ForemanCode>"},
         "", Value(Value::List{})},
        {"user search",
         [] {
             auto r = corvanta::SearchUserForVideoChat::create();
             r->employeecode = "E7", r->searchText = "Be";
             return prepared(r, &corvanta::SearchUserForVideoChat::arrResponse);
         },
         "ICommunication/SearchUserForVideoChat", "/ServiceManager/CommunicationService.svc",
         {"<SearchText><![CDATA[Be]]></SearchText><EmployeeCode><![CDATA[E7]]></EmployeeCode></SearchUserForVideoChat>"},
         "<U><EmployeeCode>E9</EmployeeCode></U>", Value::list({Value::dictionary({{"EmployeeCode", "E9"}})})},
        {"call ended, empty answer",
         [] {
             auto r = corvanta::DisconnectUsers::create();
             r->fromEmployeeCode = "E7", r->toEmployeeCode = "E9", r->roomName = "r1", r->communicationID = "C1";
             r->status = "Ended", r->company = "100", r->so = "SO1", r->sos = "10", r->serviceCenter = "SC1";
             return prepared(r, &corvanta::DisconnectUsers::disconnectResponse);
         },
         "ICommunication/DisConnectUsers", "/ServiceManager/CommunicationService.svc",
         {"<RoomName><![CDATA[r1]]></RoomName><CommunicationID><![CDATA[C1]]></CommunicationID><Status><![CDATA[Ended]]></Status>"
          "<Company><![CDATA[100]]></Company><ServiceOrder><![CDATA[SO1]]></ServiceOrder>"
          "<ServiceOrderSeg><![CDATA[10]]></ServiceOrderSeg><serviceCenter><![CDATA[SC1]]></serviceCenter></DisConnectUsers>"},
         "", Value("")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        backOffice.reply(c.action, c.resultXml);
        const std::size_t before = backOffice.server().requestCount();
        const Prepared p = c.make();
        ASSERT_TRUE(send(p.request));

        EXPECT_FALSE(p.request->errorText()) << *p.request->errorText();
        EXPECT_EQ(p.result(), c.expected);
        ASSERT_EQ(backOffice.server().requestCount(), before + 1);
        const auto sent = backOffice.server().requests().back();
        EXPECT_EQ(sent.path, c.path);
        EXPECT_EQ(sent.header("SOAPAction"), "http://tempuri.org/" + c.action);
        for (const auto& part : c.bodyParts) EXPECT_NE(sent.body.find(part), std::string::npos) << part << "\n" << sent.body;
    }
}

// A break code is kept in the stored settings only when the reply was read.
TEST_F(LookupRequests, BreakCodeIsStoredOnlyOnSuccess) {
    struct Case {
        const char* name;
        std::optional<std::string> fault;
        std::string result;
        std::optional<std::string> stored;
    };
    const std::vector<Case> cases = {
        {"a code", std::nullopt, "BRK", "BRK"},
        {"an empty answer clears it", std::nullopt, "", ""},
        {"a fault leaves it", "NoSuchOrder", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fault) {
            backOffice.fault("ISettings/Getbreakcode", *c.fault);
        } else {
            backOffice.reply("ISettings/Getbreakcode", c.result);
        }
        auto r = corvanta::Getbreakcode::create();
        r->employeeNo = "E7";
        ASSERT_TRUE(send(r));
        EXPECT_EQ(r->errorText().has_value(), c.fault.has_value());
        if (!c.fault) {
            EXPECT_EQ(r->breakCode, c.result);
        }
        EXPECT_EQ(corvanta::CoreDataHelper::getsettingforBreakCode(), c.stored);
        const std::string sent = backOffice.requestBodies("ISettings/Getbreakcode").back();
        EXPECT_NE(sent.find("<EmployeeNo><![CDATA[E7]]></EmployeeNo></Getbreakcode>"), std::string::npos) << sent;
    }
}

TEST_F(LookupRequests, FaultsReachErrorText) {
    struct Case {
        const char* name;
        std::function<Prepared()> make;
        std::string action;
        std::optional<std::string> faultMessage;  // else `kFaultWithoutMessage` with status 500
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"technicians: localised",
         [] { return Prepared{corvanta::GetAllTechician::create(), [] { return Value(); }}; },
         "IEmployee/GetAllTechician", "NoSuchOrder", "The order does not exist."},
        {"approval: the message as sent",
         [] { return Prepared{corvanta::ApproveLabors::create(), [] { return Value(); }}; },
         "ILaborTimeRecords/ApproveLabors", "NoSuchOrder", "NoSuchOrder"},
        {"unit change: the message as sent",
         [] { return Prepared{corvanta::ChangeUnitNumber::create(), [] { return Value(); }}; },
         "IServiceOrder/ChangeServiceOrder", "NoSuchOrder", "NoSuchOrder"},
        {"app version: the message as sent",
         [] { return Prepared{corvanta::GetAppVersionsData::create(), [] { return Value(); }}; },
         "ISettings/GetAppVersions", "NoSuchOrder", "NoSuchOrder"},
        {"bound service centres: a fault is a failure, not an empty list",
         [] { return Prepared{corvanta::GetBindedServiceCenters::create(), [] { return Value(); }}; },
         "IAuthentication/GetServiceCenterwithEmployeeNoandCompany", "NoSuchOrder", "The order does not exist."},
        {"file list: document store down in any case",
         [] {
             auto r = corvanta::GetAllFiles::create();
             return prepared(r, &corvanta::GetAllFiles::array_response);
         },
         "IDocumentService/GetAllFiles", "ZVKDown", "ZVKServiceDown"},
        {"file list: other messages localised, no list",
         [] {
             auto r = corvanta::GetAllFiles::create();
             return prepared(r, &corvanta::GetAllFiles::array_response);
         },
         "IDocumentService/GetAllFiles", "NoSuchOrder", "The order does not exist."},
        {"customer contacts: no list after a fault without a message",
         [] {
             auto r = corvanta::GetCustomerContactDetails::create();
             return prepared(r, &corvanta::GetCustomerContactDetails::arrResponse);
         },
         "IServiceOrder/GetCustomerContactDetails", std::nullopt, "The reply could not be read."},
        {"part return: localised",
         [] { return Prepared{corvanta::ReturnParts::create(), [] { return Value(); }}; },
         "IPartService/ReturnParts", "NoSuchOrder", "The order does not exist."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.faultMessage) {
            backOffice.fault(c.action, *c.faultMessage);
        } else {
            backOffice.rawReply(c.action, 500, kFaultWithoutMessage);
        }
        const Prepared p = c.make();
        ASSERT_TRUE(send(p.request));
        EXPECT_EQ(p.request->errorText(), c.expected);
        EXPECT_TRUE(p.result().isNull()) << p.result().describe();
    }
}

// A document store that reports itself down in place of the list fails the call too.
TEST_F(LookupRequests, FileListAnsweredWithStoreDownFails) {
    backOffice.replyText("IDocumentService/GetAllFiles", "zvkdown");
    auto r = corvanta::GetAllFiles::create();
    ASSERT_TRUE(send(r));
    EXPECT_EQ(r->errorText(), "ZVKServiceDown");
    EXPECT_TRUE(r->array_response.isNull());
}

}  // namespace lookup_requests_test
