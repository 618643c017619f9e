#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavrik {

class X_Asset;

/// Puts a step on the editor's undo stack, which also asks for a save.
void RecordUndo(std::function<void()> undo, std::string_view descriptionKey,
                const std::vector<std::pair<std::string, std::string>>& parameters = {});
/// The usual step, "Change <label>".
void RecordChange(std::string_view labelKey, std::function<void()> undo);

using AssetAction = std::function<void(X_Asset&)>;
/// Binds an undo to an asset by its id, so that it also finds one that a test play has made anew.
std::function<void()> ForAsset(const X_Asset& asset, AssetAction undo);

/// What gives those fields of one of the asset's powers the values that they have now. `find` is a part, such as
/// `&X_Asset::Health`, or a function that gives the power. Without the power nothing happens.
template <class Finder, class Power, class... Values>
AssetAction Remembered(X_Asset& asset, Finder find, Values Power::*... fields) {
    const Power* power = std::invoke(find, asset);
    if (!power) {
        return [](X_Asset&) {};
    }
    return [find, fields..., ... values = power->*fields](X_Asset& edited) {
        if (Power* found = std::invoke(find, edited)) {
            ((found->*fields = values), ...);
        }
    };
}

/// Runs them in order.
template <class... Actions>
AssetAction Together(Actions... actions) {
    return [actions...](X_Asset& asset) { (actions(asset), ...); };
}

}  // namespace tavrik
