#pragma once

#include <condition_variable>
#include <mutex>

namespace tavrik::server {

/// Bounds one kind of costly work across all clients: so many run at once, so many more wait their turn, and any
/// beyond those are refused at once with 503, so that waiting for it never holds more than a few of the threads.
class WorkGate {
public:
    WorkGate(int atOnce, int waiting) : atOnce(atOnce), waiting(waiting) {}

    template <typename Work>
    auto Run(Work&& work) {
        const Pass pass(*this);
        return work();
    }

private:
    struct Pass {
        explicit Pass(WorkGate& gate);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

        WorkGate& gate;
    };

    const int atOnce;
    const int waiting;
    int running = 0;
    int queued = 0;
    std::mutex mutex;
    std::condition_variable turn;
};

}  // namespace tavrik::server
