#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tavrik {

/// Where downloaded bundles stay between runs. A key says which bundle it is, and in which state. Reading and storing
/// may be called from workers, and never fail: what is not there is downloaded again.
class IAssetBundleCaching {
public:
    virtual ~IAssetBundleCaching() = default;

    std::int64_t MaximumSizeBytes = 0;

    virtual std::int64_t BytesUsed() const = 0;
    std::int64_t BytesFree() const;
    virtual void ClearCache() = 0;
    virtual std::optional<std::string> Read(const std::string& key) const = 0;
    virtual void Store(const std::string& key, const std::string& archive) const = 0;
};

/// A folder, from which the bundles used longest ago go when it is full.
class CachingDefault : public IAssetBundleCaching {
public:
    explicit CachingDefault(std::string folder) : folder(std::move(folder)) {}

    std::int64_t BytesUsed() const override;
    void ClearCache() override;
    std::optional<std::string> Read(const std::string& key) const override;
    void Store(const std::string& key, const std::string& archive) const override;

private:
    std::string PathOf(const std::string& key) const;
    void MakeRoom(std::int64_t bytes) const;

    std::string folder;
    /// What the folder holds: counted once, then kept up to date by the stores, so that a game that downloads many
    /// bundles does not list the folder for each. Only under the folder's lock; empty when unknown.
    mutable std::optional<std::int64_t> bytesStored;
};

/// Keeps nothing.
class CachingDummy : public IAssetBundleCaching {
public:
    std::int64_t BytesUsed() const override { return 0; }
    void ClearCache() override {}
    std::optional<std::string> Read(const std::string&) const override { return std::nullopt; }
    void Store(const std::string&, const std::string&) const override {}
};

}  // namespace tavrik
