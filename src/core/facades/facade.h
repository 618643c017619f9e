#pragma once

#include <memory>
#include <typeinfo>

namespace tavrik {

namespace detail {
[[noreturn]] void ThrowNotInstalled(const std::type_info& facade);
}

/// The base of a facade: a class of static functions through which assets reach the game's managers without knowing
/// them. `Front` declares a nested IImplementation and forwards each call to `Installed()`. The app installs the
/// implementations of src/app/facades/; a test may install its own.
template <class Front>
class Facade {
public:
    /// Replaces the one installed before.
    template <class Implementation>
    static void Initialize(std::unique_ptr<Implementation> newImplementation) {
        implementation = std::shared_ptr<typename Front::IImplementation>(std::move(newImplementation));
    }
    static bool IsInstalled() { return implementation != nullptr; }

protected:
    /// Throws when there is none.
    static auto& Installed() {
        if (!implementation) [[unlikely]] {
            detail::ThrowNotInstalled(typeid(Front));
        }
        return *static_cast<typename Front::IImplementation*>(implementation.get());
    }

private:
    /// Untyped, because IImplementation is not yet declared where Front names its base.
    static inline std::shared_ptr<void> implementation;
};

}  // namespace tavrik
