#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // 4 bytes per pixel, rows top first
};

// Largest image either decoder accepts: each side and the total pixel count.
constexpr int kMaxImageSide = 16384;
constexpr size_t kMaxImagePixels = size_t(64) << 20;

// JPEG to bytes B, G, R, A (alpha 255). False for data that does not decode or is too large; the size
// stays 0 x 0 unless the header was read.
bool decodeJpeg(const uint8_t* data, size_t length, DecodedImage& image);

// Writes R, G, B, A pixels (rows top first) as an 8-bit RGBA PNG. False with a message on failure.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

} // namespace host
