/*
 * Writes a 44-byte header, then each sample as a 16-bit integer, byte by byte so the layout does
 * not depend on the machine's byte order.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace engine {

namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as WAV requires: 48000 in 4 bytes goes out as 80 BB 00 00 in hex.
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WavFile::Write(const std::string& path, const SoundClip& clip) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(SoundClip::kSampleRate);
    out.write("RIFF", 4);
    // Counts the bytes after this field: 3 samples give 36 + 6 = 42.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);          // PCM
    Put(out, 1, 2);          // mono
    Put(out, rate, 4);
    Put(out, rate * 2, 4);   // bytes per second
    Put(out, 2, 2);          // bytes per frame
    Put(out, 16, 2);         // bits per sample
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (const float sample : clip.samples) {
        // Clamping comes first so that the result fits 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace engine
