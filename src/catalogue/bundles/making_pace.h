#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace tavrik {

/// What the makings of lately took for each byte of their bundles' files, for guessing what a bundle's making will
/// take. A model's making goes with its size, but not alike for every kind: here a character of 220-250 KB took 11-16
/// microseconds a kilobyte, a block or building of 20-80 KB 3-10, and a texture's bundle, whose image is read when it
/// is first drawn, a tenth of one. Judged by one running mean of them all, a character that came after blocks and
/// textures was guessed at half what it took. So a bundle is judged by the latest makings of bundles of its kind
/// within twice its size either way, and by the running mean of its kind where there are none.
class MakingPace {
public:
    /// Nothing until a bundle of the kind was made.
    double MillisecondsPerByte(const std::string& bundle, std::size_t bytes) const;
    void Add(const std::string& bundle, std::size_t bytes, double milliseconds);

private:
    struct Made {
        std::size_t bytes;
        double millisecondsPerByte;
    };
    std::deque<Made> latest;  ///< Of models, the newest last.
    double modelsMean = 0;
    double texturesMean = 0;
};

}  // namespace tavrik
