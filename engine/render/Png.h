#pragma once
// Reading and writing PNG files as straight RGBA8 pixels, row by row from the top.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// False (with the reason in `error` when given) when the file cannot be read or is not an image.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string* error = nullptr);
// False (with the reason) when the pixels do not match the size or the file cannot be written.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
             std::string* error = nullptr);

} // namespace engine
