/*
 * Turns a bundle's archive into files in memory and then into a resource set, and works out from
 * the manifest which bundles another one needs. An archive goes through UnpackedBundle first; an
 * AssetBundle or a BundleManifest is then built from that, each reading its own JSON file inside.
 * If that file is missing, a ContentError names the bundle.
 */
#include "catalogue/bundles/asset_bundle.h"

#include <algorithm>

#include "engine/io/zip.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr const char* ManifestAssetName = "AssetBundleManifest";
constexpr std::size_t LongestDependencyChain = 32;

struct BundleHeader {
    std::string main;
    TAVRIK_RECORD(main)
};

struct ManifestFile {
    std::vector<BundleManifest::Entry> bundles;
    TAVRIK_RECORD(bundles)
};

template <class Record>
Record ReadBundleRecord(const UnpackedBundle& bundle, const std::string& file) {
    const auto found = bundle.files.find(file);
    if (found == bundle.files.end()) {
        throw ContentError(bundle.name + ": the bundle has no " + file);
    }
    return FromJsonText<Record>(found->second, JsonMode::Fields, bundle.name + '/' + file);
}

std::size_t BytesOf(const std::map<std::string, std::string>& files) {
    std::size_t bytes = 0;
    for (const auto& file : files) {
        bytes += file.second.size();
    }
    return bytes;
}

}  // namespace

UnpackedBundle UnpackedBundle::From(const std::string& name, std::string_view archive) {
    UnpackedBundle bundle{.name = name};
    for (ZipEntry& entry : ReadZip(archive, name)) {
        bundle.files[entry.name] = std::move(entry.bytes);
    }
    return bundle;
}

// Members are initialised in the order of their declaration, and this matters: main and bytes are
// read from the files before the last line moves them into the resource set.
AssetBundle::AssetBundle(UnpackedBundle unpacked)
    : name(unpacked.name),
      main(ReadBundleRecord<BundleHeader>(unpacked, "bundle.json").main),
      bytes(BytesOf(unpacked.files)),
      resources(ResourceSet::FromFiles(name, std::move(unpacked.files))) {}

BundleManifest::BundleManifest(const UnpackedBundle& bundle) {
    for (Entry& entry : ReadBundleRecord<ManifestFile>(bundle, ManifestAssetName + std::string(".json")).bundles) {
        // A name listed twice keeps its last entry.
        entries[entry.name] = entry;
    }
}

const BundleManifest::Entry* BundleManifest::Find(std::string_view name) const {
    const auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

std::vector<std::string> BundleManifest::AllDependencies(const std::string& name) const {
    std::vector<std::string> path, found;
    CollectDependencies(name, path, found);
    // The bundle itself is collected last. For A that needs B, which needs C, found is C, B, A
    // here and C, B afterwards.
    found.pop_back();
    return found;
}

void BundleManifest::CollectDependencies(const std::string& name, std::vector<std::string>& path,
                                         std::vector<std::string>& found) const {
    // path holds the bundles from the start down to this one, so a name met in it again needs
    // itself.
    if (std::ranges::count(path, name) > 0 || path.size() > LongestDependencyChain) {
        throw ContentError(path.front() + ": the bundle's dependencies form a cycle");
    }
    if (std::ranges::count(found, name) > 0) {
        return;
    }
    // A name that the manifest lacks is still listed, without dependencies; loading it is what
    // fails.
    if (const Entry* entry = Find(name)) {
        path.push_back(name);
        for (const std::string& dependency : entry->dependencies) {
            CollectDependencies(dependency, path, found);
        }
        path.pop_back();
    }
    found.push_back(name);
}

}  // namespace tavrik
