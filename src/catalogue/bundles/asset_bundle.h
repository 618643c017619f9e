#pragma once

#include <map>
#include <memory>

#include "engine/io/record.h"

namespace tavrik {

class ResourceSet;

/// The files of a bundle, out of their archive. This much can be done on a worker.
struct UnpackedBundle {
    /// Throws for an archive that is damaged, too large, or has a path that leaves it.
    static UnpackedBundle From(const std::string& name, std::string_view archive);

    std::string name;
    std::map<std::string, std::string> files;
};

/// A bundle whose files can be loaded.
struct AssetBundle {
    /// Throws when it does not say what its main object is.
    explicit AssetBundle(UnpackedBundle unpacked);

    std::string name;
    std::string main;       ///< The template or picture that it is loaded for.
    std::size_t bytes = 0;  ///< Of its files, out of their archive.
    std::shared_ptr<ResourceSet> resources;
};

/// Which bundles there are, and what each needs.
class BundleManifest {
public:
    struct Entry {
        std::string name;
        std::string hash;
        std::vector<std::string> dependencies;
        TAVRIK_RECORD(name, hash, dependencies)
    };

    /// Throws when the bundle holds no manifest.
    explicit BundleManifest(const UnpackedBundle& bundle);

    /// Null when it is not listed.
    const Entry* Find(std::string_view name) const;
    const std::map<std::string, Entry, std::less<>>& Entries() const { return entries; }
    /// At any depth, each after those that it needs itself. Throws for a cycle.
    std::vector<std::string> AllDependencies(const std::string& name) const;

private:
    void CollectDependencies(const std::string& name, std::vector<std::string>& path,
                             std::vector<std::string>& found) const;

    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace tavrik
