/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples. The chunks are views into the
 * file's contents, and numbers are read from them by one little-endian reader that throws when it
 * would pass the end. Samples that already have the clip's layout are copied as a block; others
 * are converted one by one.
 */
#include "engine/audio/sound_clip.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/math/scalar.h"
#include "engine/templates/resources.h"

namespace tavrik {
namespace {

constexpr std::uint32_t WholeSamples = 1;
constexpr std::uint32_t FloatSamples = 3;
constexpr std::uint32_t ExtendedFormat = 0xFFFE;

std::uint32_t WavNumber(std::string_view bytes, std::size_t offset, std::size_t size) {
    if (offset + size > bytes.size()) {
        throw std::runtime_error("the WAV file is cut short");
    }
    std::uint32_t number = 0;
    for (std::size_t index = 0; index < size; ++index) {
        number |= std::uint32_t{static_cast<unsigned char>(bytes[offset + index])} << (8 * index);
    }
    return number;
}

std::string_view WavChunk(std::string_view file, std::string_view name) {
    if (file.size() < 12 || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") {
        throw std::runtime_error("this is not a WAV file");
    }
    // The walk ends at the wanted chunk, or when reading the next size runs past the end and
    // throws, which is also how a chunk that is not there gets reported.
    for (std::size_t offset = 12;;) {
        const std::size_t size = WavNumber(file, offset + 4, 4);
        if (file.substr(offset, 4) == name) {
            return file.substr(offset + 8, size);
        }
        // Chunks are padded to an even length: one of 5 bytes moves the offset by 8 + 5 + 1 = 14.
        offset += 8 + size + size % 2;
    }
}

std::int16_t WavSample(std::uint32_t stored, std::size_t bytes, std::uint32_t encoding) {
    if (encoding == FloatSamples) {
        return static_cast<std::int16_t>(RoundToInt(Clamp(std::bit_cast<float>(stored), -1, 1) * 32767));
    }
    // Only samples of one byte have no sign.
    return static_cast<std::int16_t>(bytes == 1 ? (stored - 128) << 8 : stored >> (8 * (bytes - 2)));
}

}  // namespace

std::shared_ptr<SoundClip> SoundClip::Load(ResourceSet& set, const std::string& file) {
    const std::string contents = set.Read(file);
    const std::string_view format = WavChunk(contents, "fmt ");
    const std::string_view data = WavChunk(contents, "data");
    // The extended format keeps the real encoding at the start of its sub-format, 24 bytes in.
    const std::uint32_t encoding = WavNumber(format, WavNumber(format, 0, 2) == ExtendedFormat ? 24 : 0, 2);
    const std::size_t bytes = WavNumber(format, 14, 2) / 8;

    auto clip = std::make_shared<SoundClip>();
    clip->name = file.substr(file.rfind('/') + 1);
    clip->name = clip->name.substr(0, clip->name.rfind('.'));
    clip->channels = static_cast<int>(WavNumber(format, 2, 2));
    clip->sampleRate = static_cast<int>(WavNumber(format, 4, 4));
    const bool isKnown = encoding == WholeSamples ? bytes >= 1 && bytes <= 4 : encoding == FloatSamples && bytes == 4;
    // Passing this check also means that the division below is never by zero.
    if (!isKnown || clip->channels < 1 || clip->channels > 2 || clip->sampleRate <= 0) {
        throw std::runtime_error("only uncompressed sound of one or two channels can be played");
    }
    // Only whole frames count: 10 bytes of 16-bit stereo give 10 / 4 * 2 = 4 samples.
    clip->samples.resize(data.size() / (bytes * clip->channels) * clip->channels);
    if (encoding == WholeSamples && bytes == sizeof(std::int16_t) && std::endian::native == std::endian::little) {
        // Most sounds are stored as the clip keeps them: a game's opening reads hundreds of thousands of samples.
        // A sound without samples has nothing to copy, and may have no place to copy from.
        if (!clip->samples.empty()) {
            std::memcpy(clip->samples.data(), data.data(), clip->samples.size() * sizeof(std::int16_t));
        }
        return clip;
    }
    for (std::size_t index = 0; index < clip->samples.size(); ++index) {
        clip->samples[index] = WavSample(WavNumber(data, index * bytes, bytes), bytes, encoding);
    }
    return clip;
}

}  // namespace tavrik
