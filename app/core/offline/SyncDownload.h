#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/core/offline/Sync.h"
#include "platform/Value.h"

namespace corvanta {

// The phase of a synchronisation run that loads what the technician needs offline: all offline
// data of his assigned order segments ("") or of one ("order-segment") in one request, each
// list of the reply stored through the store operation of its entity. Nothing is deleted here;
// a segment text still waiting for upload is never replaced by the downloaded one. Main thread.
class SyncDownload final : public Sync::DownloadPhase, public std::enable_shared_from_this<SyncDownload> {
public:
    static std::shared_ptr<SyncDownload> create() { return std::shared_ptr<SyncDownload>(new SyncDownload); }

    void download(const std::shared_ptr<Sync>& sync, const std::string& orderSegments,
                  std::function<void(bool stored)> done) override;

    // Store operations of the parts, other charges and equipment records, which those areas
    // install; an empty one leaves its list unstored. Dropped at process reset.
    using List = platform::Value::List;
    using Value = platform::Value;
    struct NeighbourStores {
        std::function<void(const List&, const std::string& company, const std::string& so, const std::string& sos)>
            saveParts;
        std::function<void(const List&, const std::string& company, const std::string& partCode)> savePartsWarehouse;
        std::function<void(const List&, const std::string& company, const std::string& partCode,
                           const std::string& warehouseCode)>
            savePartsLocation;
        std::function<void(const Value&, const std::string& company, const std::string& unitNo)> saveEquipmentDetails;
        std::function<void(const Value&, const std::string& company, const std::string& so, const std::string& sos)>
            saveMeterReadingDetails;
        std::function<void(const List&, const std::string& company, const std::string& so, const std::string& sos,
                           const std::string& unitNo)>
            saveWarrantyDetails;
        std::function<void(const List&, const std::string& company, const std::string& unitNo)> saveServiceHistory;
        std::function<void(const Value&, const std::string& company, const std::string& so, const std::string& sos)>
            saveServiceHistoryLines;
        std::function<void(const Value&, const std::string& company)> saveOthersDictionaryData;
    };
    static void setNeighbourStores(NeighbourStores stores);

    // Stores the lists of a reply in their order, then the time of this download ("lastsync",
    // notification "reloadlastsyncdate"). A store operation that throws ends the storing: the
    // lists after it stay unstored, the overlay goes and the exception is traced.
    static void storeOfflineData(const platform::Value& result, const std::string& orderSegments);

private:
    SyncDownload() = default;
};

}  // namespace corvanta
