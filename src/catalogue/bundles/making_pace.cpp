/*
 * Turns measured making times into rates per byte and guesses from them, with textures held apart
 * from models.
 */
#include "catalogue/bundles/making_pace.h"

#include "core/helpers/x_asset_util.h"

namespace tavrik {
namespace {

constexpr std::size_t Kept = 32;
constexpr int AlikeJudged = 4;

// A mean of 0 stands for none yet, so the first rate is taken whole. After that a mean of 4 and a
// rate of 8 give 5.
void AddTo(double& mean, double rate) {
    mean = mean == 0 ? rate : 0.75 * mean + 0.25 * rate;
}

}  // namespace

double MakingPace::MillisecondsPerByte(const std::string& bundle, std::size_t bytes) const {
    if (XAssetUtil::IsTextureSlug(bundle)) {
        return texturesMean;
    }
    double sum = 0;
    int alike = 0;
    // Runs from the newest back and stops after four matches. For 100 KB, files of 50 to 200 KB
    // match.
    for (auto made = latest.rbegin(); made != latest.rend() && alike < AlikeJudged; ++made) {
        if (made->bytes <= 2 * bytes && bytes <= 2 * made->bytes) {
            sum += made->millisecondsPerByte;
            ++alike;
        }
    }
    return alike > 0 ? sum / alike : modelsMean;
}

void MakingPace::Add(const std::string& bundle, std::size_t bytes, double milliseconds) {
    if (bytes == 0) {
        return;
    }
    const double rate = milliseconds / static_cast<double>(bytes);
    if (XAssetUtil::IsTextureSlug(bundle)) {
        AddTo(texturesMean, rate);
        return;
    }
    AddTo(modelsMean, rate);
    latest.push_back({bytes, rate});
    if (latest.size() > Kept) {
        latest.pop_front();
    }
}

}  // namespace tavrik
