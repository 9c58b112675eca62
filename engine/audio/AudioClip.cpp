#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

std::uint64_t ReadLittle(const std::string& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace

double OggVorbisLength(const std::string& bytes) {
    // The first page carries the identification header: "OggS", 27 header bytes, one segment table
    // entry, then "\x01vorbis", the version (4 bytes), channels (1) and the sample rate (4).
    if (bytes.size() < 28 || bytes.compare(0, 4, "OggS") != 0) return 0;
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    const std::size_t packet = 27 + segments;
    if (bytes.size() < packet + 16 || bytes.compare(packet, 7, "\x01vorbis") != 0) return 0;
    const std::uint64_t rate = ReadLittle(bytes, packet + 12, 4);
    if (rate == 0) return 0;
    // The last page's granule position is the number of samples of the whole stream.
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0;; --at) {
        if (bytes.compare(at, 4, "OggS") == 0) {
            const std::uint64_t granule = ReadLittle(bytes, at + 6, 8);
            if (granule != ~std::uint64_t{0}) return static_cast<double>(granule) / static_cast<double>(rate);
        }
        if (at == 0) break;
    }
    return 0;
}

} // namespace engine
