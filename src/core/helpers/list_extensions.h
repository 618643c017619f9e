#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

namespace tavrik::ListExtensions {

/// The elements that `order` names by their ids, in that order. Throws when two elements share an id, or none has one
/// that is named.
template <class Element, class Id, class IdSelector>
std::vector<Element> OrderBySequence(const std::vector<Element>& source, const std::vector<Id>& order,
                                     IdSelector idSelector) {
    std::map<Id, const Element*> byId;
    for (const Element& element : source) {
        if (!byId.emplace(std::invoke(idSelector, element), &element).second) {
            throw std::invalid_argument("Two elements to be ordered have the same id");
        }
    }
    std::vector<Element> ordered;
    for (const Id& id : order) {
        ordered.push_back(*byId.at(id));
    }
    return ordered;
}

}  // namespace tavrik::ListExtensions
