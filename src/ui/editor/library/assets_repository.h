#pragma once

#include <string>
#include <vector>

#include "catalogue/elements/game_element.h"

namespace tavrik {

/// A set of the catalogue's assets, which are told apart by their slugs alone.
class IAssetsRepository {
public:
    virtual ~IAssetsRepository() = default;

    virtual const std::vector<GameElement>& Get() const = 0;
    /// One whose slug it already holds is ignored.
    virtual void Add(const GameElement& element) = 0;
    virtual void Remove(const std::string& slug) = 0;
    virtual bool Contains(const GameElement& element) const = 0;
    virtual void Clear() = 0;

    void AddAll(const std::vector<GameElement>& elements);
    void Remove(const GameElement& element) { Remove(element.slug); }
};

/// Keeps them in the order in which they came.
class AssetsRepository : public IAssetsRepository {
public:
    explicit AssetsRepository(const std::vector<GameElement>& initial = {}) { AddAll(initial); }

    using IAssetsRepository::Remove;

    const std::vector<GameElement>& Get() const final { return elements; }
    void Add(const GameElement& element) final;
    void Remove(const std::string& slug) final;
    bool Contains(const GameElement& element) const final;
    void Clear() final { elements.clear(); }

private:
    std::vector<GameElement> elements;
};

}  // namespace tavrik
