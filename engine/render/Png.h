#pragma once
// Reading and writing PNG files as straight RGBA8 pixels, row by row from the top.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// False (with the reason in `error` when given) when the file cannot be read or is not an image.
bool LoadPng(const std::string& path, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string* error = nullptr);
// False (with the reason) when the pixels do not match the size or the file cannot be written.
bool SavePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width, int height,
             std::string* error = nullptr);

// Fills `out` with `rows` rows of straight RGBA8 pixels (width * 4 bytes each) from row `firstRow` on;
// false when they cannot be read.
using PngRowSource = std::function<bool(int firstRow, int rows, std::uint8_t* out)>;
// Saves a picture whose pixels are fetched a few rows at a time, so that a whole copy of a large frame
// is never held next to the frame itself. False (with the reason) when the source or the file fails.
bool SavePngRows(const std::string& path, int width, int height, const PngRowSource& source,
                 std::string* error = nullptr);

} // namespace engine
