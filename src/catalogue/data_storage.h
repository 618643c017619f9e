#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tavrik {

/// The base of the interfaces through which a service's data is read.
class IDataStorageRead {
public:
    virtual ~IDataStorageRead() = default;
    virtual void Dispose() = 0;
};

/// Where anyone finds a service's data by its read interface, without knowing the service.
class ReadOnlyDataStorage {
public:
    static const ReadOnlyDataStorage& Instance();

    /// Throws until something has been bound under exactly that interface.
    template <std::derived_from<IDataStorageRead> K>
    std::shared_ptr<K> Get() const {
        return std::dynamic_pointer_cast<K>(Find(typeid(K)));
    }

protected:
    std::unordered_map<std::type_index, std::shared_ptr<IDataStorageRead>> cache;

private:
    const std::shared_ptr<IDataStorageRead>& Find(const std::type_info& type) const;
};

/// The same storage, as the services that own the data see it.
class WritableDataStorage : public ReadOnlyDataStorage {
public:
    static WritableDataStorage& Instance();

    /// `Bind<IEconomyDataStorageRead>(data)`. It replaces what was bound under that interface.
    template <std::derived_from<IDataStorageRead> K>
    void Bind(std::type_identity_t<std::shared_ptr<K>> storageObject) {
        Bind(typeid(K), std::move(storageObject));
    }
    void Bind(const std::type_info& type, std::shared_ptr<IDataStorageRead> storageObject);

    /// Disposes every bound object. They stay bound.
    void Dispose();
};

}  // namespace tavrik
