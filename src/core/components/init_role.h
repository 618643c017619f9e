#pragma once

namespace tavrik {

/// Set up once, by the controller above it or by whoever creates it. A role of assets' components and of panels alike.
struct IInit {
    virtual void Init() = 0;
    bool IsInit = false;
};

}  // namespace tavrik
