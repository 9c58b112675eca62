#pragma once

#include <string>

// The per-player secret that proves a request comes from the device that registered the id.
namespace Secret {

// 32 random bytes from the kernel as 64 lowercase hexadecimal characters.
std::string Generate();

// SHA-256 of the secret in lowercase hexadecimal: all the database ever holds.
std::string Digest(const std::string& secret);

// Compares a sent secret with a stored digest in time that does not depend on where they differ.
bool Matches(const std::string& secret, const std::string& digest);

// 64 lowercase hexadecimal characters.
bool WellFormed(const std::string& secret);

} // namespace Secret
