#pragma once

namespace tavrik {

/// The one T of the process. It is made on first use and never destroyed, so it is safe at any time of start and exit.
template <class T>
T& Immortal() {
    static T& instance = *new T;
    return instance;
}

}  // namespace tavrik
