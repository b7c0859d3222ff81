#include "app/core/offline/OfflineSignOffReportSync.h"

#include <vector>

#include "app/core/soap/SoapBodyWriter.h"
#include "platform/Text.h"

namespace corvanta {

namespace {

using platform::Value;

Value resultText(const platform::xml::Element& child) {
    return Value(child.text().empty() ? std::string("2") : child.text());
}

}  // namespace

const SoapDeclaration<OfflineSignOffReportSync>& OfflineSignOffReportSync::declaration() {
    using Self = OfflineSignOffReportSync;
    static const SoapDeclaration<Self> declaration{
        {"OfflineSignOffReportSync", "ISynchronize", "ServiceManager/Synchronize.svc"},
        {
            accessToken(),
            fragment("ObjEmployee", DataContract::OrganisationManager, &Self::empobj),
            fragment("filesUserData", DataContract::CorvantaManager, &Self::fileUserData, "d4p2"),
        },
        recordResult(&Self::resultarray, Value::Kind::List, eachChild<&resultText>),
        true,
    };
    return declaration;
}

std::string OfflineSignOffReportSync::filesUserDataElement(const Value& otherInfo, const std::string& fileData,
                                                           const std::string& sentName) {
    const auto field = [&](const char* key) { return otherInfo[key].stringValue(); };
    const auto member = [](const char* element, const std::string& value) {
        return SoapBodyWriter::member("d4p2", element, value);
    };
    const auto nil = [](const char* element) { return std::string("<d4p2:") + element + " i:nil=\"true\"/>"; };
    const auto empty = [](const char* element) { return std::string("<d4p2:") + element + "/>"; };

    std::string out = "<d4p2:FilesUserData>";
    out += member("ChunkName", "");
    out += member("Company", field("Company"));
    out += member("DateUploaded", field("DateUploaded"));
    out += member("EmployeeName", field("EmployeeName"));
    out += member("EmployeeNo", field("EmployeeNo"));
    out += member("FileData", fileData);
    out += member("FileId", field("FileId"));
    out += member("FileName", sentName);
    out += member("FileType", "signoff");
    out += nil("FileUrl");
    out += member("ZVK_PID", "");
    out += empty("OriginalData");
    out += nil("OriginalUrl");
    out += member("ServiceOrderNumber", field("ServiceOrderNumber"));
    out += member("ServiceOrderSegment", field("ServiceOrderSegment"));
    out += empty("ThumbnailData");
    out += member("Title", "");
    out += member("UnitNo", field("unitNo"));
    out += nil("chunkData");
    out += "</d4p2:FilesUserData>";
    return out;
}

std::optional<std::string> OfflineSignOffReportSync::sentFileName(const std::string& storedName,
                                                                  const std::string& segmentList) {
    const std::vector<std::string> parts = platform::text::split(storedName, '_');
    if (parts.size() < 6 || parts[5].size() < 8) return std::nullopt;
    return parts[0] + "_" + segmentList + "_" + parts[2] + "_" + parts[3] + "_" + parts[4] + "_" +
           parts[5].substr(0, parts[5].size() - 7) + ".pdf";
}

}  // namespace corvanta
