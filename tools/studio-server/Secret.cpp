/*
 * Makes player secrets and checks them against stored digests. Generate and Digest both write
 * their bytes through Hex, so secrets and digests share one lowercase form, and Matches hashes
 * what was sent before comparing.
 */
#include "Secret.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <sys/random.h>

#include <stdexcept>

namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: byte 0xAF becomes "af".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

} // namespace

namespace Secret {

std::string Generate() {
    unsigned char bytes[32];
    size_t filled = 0;
    // getrandom may return fewer bytes than asked for, so the loop continues behind those already
    // filled.
    while (filled < sizeof bytes) {
        ssize_t got = getrandom(bytes + filled, sizeof bytes - filled, 0);
        if (got < 0) throw std::runtime_error("the kernel gave no random bytes for a player secret");
        filled += static_cast<size_t>(got);
    }
    return Hex(bytes, sizeof bytes);
}

std::string Digest(const std::string& secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return Hex(digest, size);
}

bool Matches(const std::string& secret, const std::string& digest) {
    // Malformed input is refused before any hashing.
    if (!WellFormed(secret)) return false;
    std::string sent = Digest(secret);
    // CRYPTO_memcmp needs equal lengths, so the sizes are compared first; an empty digest after a
    // reset matches nothing.
    return sent.size() == digest.size() && CRYPTO_memcmp(sent.data(), digest.data(), sent.size()) == 0;
}

bool WellFormed(const std::string& secret) {
    if (secret.size() != 64) return false;
    for (char c : secret)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace Secret
