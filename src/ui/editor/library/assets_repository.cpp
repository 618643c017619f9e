/*
 * Keeps assets in a plain vector searched by slug, which preserves their order at the cost of a
 * linear lookup.
 */
#include "ui/editor/library/assets_repository.h"

#include <algorithm>

namespace tavrik {

void IAssetsRepository::AddAll(const std::vector<GameElement>& elements) {
    for (const GameElement& element : elements) {
        // Repeats drop out in Add(): slugs a, b, a leave a, b.
        Add(element);
    }
}

void AssetsRepository::Add(const GameElement& element) {
    if (!Contains(element)) {
        elements.push_back(element);
    }
}

void AssetsRepository::Remove(const std::string& slug) {
    // Add() keeps slugs unique, so erasing one match is enough.
    if (const auto found = std::ranges::find(elements, slug, &GameElement::slug); found != elements.end()) {
        elements.erase(found);
    }
}

bool AssetsRepository::Contains(const GameElement& element) const {
    return std::ranges::find(elements, element.slug, &GameElement::slug) != elements.end();
}

}  // namespace tavrik
