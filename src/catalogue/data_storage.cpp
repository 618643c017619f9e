#include "catalogue/data_storage.h"

#include "core/diagnostics/logging.h"
#include "engine/object/immortal.h"
#include "engine/object/object.h"

namespace tavrik {

const ReadOnlyDataStorage& ReadOnlyDataStorage::Instance() {
    return WritableDataStorage::Instance();
}

const std::shared_ptr<IDataStorageRead>& ReadOnlyDataStorage::Find(const std::type_info& type) const {
    const auto found = cache.find(type);
    if (found == cache.end()) {
        throw std::out_of_range("Unable to find " + TypeName(type) + " cache");
    }
    return found->second;
}

WritableDataStorage& WritableDataStorage::Instance() {
    return Immortal<WritableDataStorage>();
}

void WritableDataStorage::Bind(const std::type_info& type, std::shared_ptr<IDataStorageRead> storageObject) {
    if (!cache.insert_or_assign(type, std::move(storageObject)).second) {
        Logging::Log("DataCache type already exists and it will be overriden");
    }
}

void WritableDataStorage::Dispose() {
    for (const auto& [type, storageObject] : cache) {
        if (storageObject) {
            storageObject->Dispose();
        }
    }
}

}  // namespace tavrik
