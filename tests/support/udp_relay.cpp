/*
 * Relays datagrams over the loopback address on one worker thread. What arrives at the listening
 * socket goes to the service through a socket kept for that client, and what the service answers
 * there leaves through the listening socket again. In between, a datagram is either dropped or
 * waits in a queue ordered by due time. While the worker runs, it alone touches the maps, the
 * queue and the random generator; other threads use the atomics and the unchanging listening
 * socket.
 */
#include "tests/support/udp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <queue>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavrik {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Port 0 lets the system choose a free one. After a failed bind the socket is closed before the
// throw, so no descriptor leaks.
int BoundSocket(int port) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = Loopback(port);
    if (socket < 0 || bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (socket >= 0) {
            close(socket);
        }
        throw std::runtime_error("The relay cannot listen at that port.");
    }
    return socket;
}

/// A datagram on its way.
struct Flight {
    Clock::time_point due;
    int socket = 0;
    sockaddr_in to{};
    std::vector<char> bytes;

    // Together with std::greater in the queue, this puts the earliest datagram on top.
    bool operator>(const Flight& other) const { return due > other.due; }
};

}  // namespace

class UdpRelay::Loop {
public:
    Loop(int port, int servicePort, Network network)
        : listening(BoundSocket(port)), service(Loopback(servicePort)), network(network), random(network.seed) {
        // Started in the body, when all members are initialised, because Run reads them at once.
        worker = std::thread([this] { Run(); });
    }

    ~Loop() {
        stopping = true;
        // The join has to come before the closing, since Run uses these sockets until it returns.
        // Datagrams still queued are discarded.
        worker.join();
        close(listening);
        for (const auto& [client, socket] : upstream) {
            close(socket);
        }
    }

    int Port() const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &length);
        return ntohs(address.sin_port);
    }

    std::atomic<int> passed = 0;
    std::atomic<int> dropped = 0;

private:
    static std::uint64_t KeyOf(const sockaddr_in& address) {
        return (std::uint64_t{address.sin_addr.s_addr} << 16) | address.sin_port;
    }

    void Run() {
        std::vector<char> buffer(65536);
        while (!stopping) {
            // Built anew each round, because UpstreamOf may add sockets; a new client's socket is
            // polled from the next round on.
            std::vector<pollfd> sockets{{listening, POLLIN, 0}};
            for (const auto& [client, socket] : upstream) {
                sockets.push_back({socket, POLLIN, 0});
            }
            // The timeout of one millisecond lets due datagrams leave and the stop flag be seen
            // when nothing arrives.
            poll(sockets.data(), sockets.size(), 1);
            for (const pollfd& polled : sockets) {
                if (!(polled.revents & POLLIN)) {
                    continue;
                }
                sockaddr_in from{};
                socklen_t length = sizeof from;
                const ssize_t size =
                    recvfrom(polled.fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (size < 0) {
                    continue;
                }
                std::vector<char> bytes(buffer.begin(), buffer.begin() + size);
                if (polled.fd == listening) {
                    Schedule(UpstreamOf(from), service, std::move(bytes));
                } else {
                    // The lookup finds its client because UpstreamOf fills both maps together.
                    Schedule(listening, clients.at(polled.fd), std::move(bytes));
                }
            }
            const auto now = Clock::now();
            while (!flights.empty() && flights.top().due <= now) {
                // This refers into the queue, so the pop must follow the send.
                const Flight& flight = flights.top();
                sendto(flight.socket, flight.bytes.data(), flight.bytes.size(), 0,
                       reinterpret_cast<const sockaddr*>(&flight.to), sizeof flight.to);
                flights.pop();
            }
        }
    }

    int UpstreamOf(const sockaddr_in& client) {
        const auto [found, isNew] = upstream.try_emplace(KeyOf(client), 0);
        if (isNew) {
            found->second = BoundSocket(0);
            clients[found->second] = client;
        }
        return found->second;
    }

    void Schedule(int socket, const sockaddr_in& to, std::vector<char> bytes) {
        // The draw is at least 0 and below 1, so a loss of 0 drops nothing and a loss of 1 drops
        // everything.
        if (std::uniform_real_distribution<double>(0, 1)(random) < network.loss) {
            ++dropped;
            return;
        }
        ++passed;
        // Jitter can reorder datagrams. With a delay of 50 and jitter draws of 18 and 3, one sent
        // 5 ms after another is due at 58 and overtakes the first, due at 68.
        const int jitter = network.jitterMilliseconds > 0
                               ? std::uniform_int_distribution<int>(0, network.jitterMilliseconds)(random)
                               : 0;
        flights.push({Clock::now() + std::chrono::milliseconds(network.delayMilliseconds + jitter), socket, to,
                      std::move(bytes)});
    }

    int listening;
    sockaddr_in service;
    Network network;
    std::mt19937 random;
    std::map<std::uint64_t, int> upstream;  ///< By client: the socket towards the service.
    std::map<int, sockaddr_in> clients;     ///< By that socket.
    std::priority_queue<Flight, std::vector<Flight>, std::greater<>> flights;
    std::atomic<bool> stopping = false;
    std::thread worker;
};

UdpRelay::UdpRelay(int port, int servicePort, Network network)
    : loop(std::make_unique<Loop>(port, servicePort, network)) {}

UdpRelay::~UdpRelay() = default;

int UdpRelay::Port() const {
    return loop->Port();
}

int UdpRelay::Passed() const {
    return loop->passed;
}

int UdpRelay::Dropped() const {
    return loop->dropped;
}

}  // namespace tavrik
