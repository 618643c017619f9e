#pragma once

#include <memory>

namespace tavrik {

/// Passes UDP datagrams between clients and a service on this machine, late and some of them not at all, as a slow and
/// lossy network does. Each client gets a socket of its own towards the service, as if it came from its own address.
class UdpRelay {
public:
    struct Network {
        int delayMilliseconds = 0;   ///< Each way.
        int jitterMilliseconds = 0;  ///< Added to the delay, at random up to this much.
        double loss = 0;             ///< The share of datagrams dropped, each way.
        unsigned seed = 1;
    };

    /// Listens on 127.0.0.1 at that port, 0 for any, and passes on to the service's port there.
    UdpRelay(int port, int servicePort, Network network);
    ~UdpRelay();

    int Port() const;
    /// Datagrams passed on, and dropped, so far.
    int Passed() const;
    int Dropped() const;

private:
    class Loop;

    std::unique_ptr<Loop> loop;
};

}  // namespace tavrik
