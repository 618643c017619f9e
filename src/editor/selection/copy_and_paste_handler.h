#pragma once

#include <vector>

#include "engine/object/ref.h"

namespace tavrik {

class X_Asset;

/// Remembers the selected assets, and duplicates them later as they are by then.
class CopyAndPasteHandler {
public:
    static void Copy();
    static void Paste();
    static bool ValidAssetToCopy(const X_Asset* asset);
    static void AddAssetToBuffer(X_Asset* asset);

private:
    static inline std::vector<Ref<X_Asset>> copiedAssets;
};

}  // namespace tavrik
