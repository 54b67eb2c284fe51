#pragma once
// Small DDS and PVR texture files made in memory, for the GL probe and the binding's tests.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sample {

template <size_t N> void putLe32(std::array<uint8_t, N>& bytes, size_t at, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

// A header followed by the data. Headers are filled in fixed arrays and copied once: GCC 12 misreads a
// grow-and-insert, and at -O3 writes into a vector sized by a sum, as writes past its end.
template <size_t N> std::vector<uint8_t> joined(const std::array<uint8_t, N>& header, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> file(N + data.size());
    std::copy(header.begin(), header.end(), file.data());
    std::copy(data.begin(), data.end(), file.data() + N);
    return file;
}

// A DDS file: the 128-byte header of a FourCC texture, then the blocks.
inline std::vector<uint8_t> ddsFile(
    const char* fourCC, int width, int height, int mipCount, const std::vector<uint8_t>& blocks)
{
    std::array<uint8_t, 128> header {};
    std::memcpy(header.data(), "DDS ", 4);
    putLe32(header, 4, 124);
    putLe32(header, 8, 0x1007 | (mipCount > 1 ? 0x20000 : 0)); // caps, height, width, pixel format (+ mipmaps)
    putLe32(header, 12, uint32_t(height));
    putLe32(header, 16, uint32_t(width));
    putLe32(header, 28, uint32_t(mipCount));
    putLe32(header, 76, 32);
    putLe32(header, 80, 0x4); // the FourCC is valid
    std::memcpy(header.data() + 84, fourCC, 4);
    putLe32(header, 108, 0x1000);
    return joined(header, blocks);
}

// A PVR version 2 file: the 52-byte header, then the level data.
inline std::vector<uint8_t> pvrFile(
    int pixelType, int width, int height, int bitsPerPixel, const std::vector<uint8_t>& levels)
{
    std::array<uint8_t, 52> header {};
    putLe32(header, 0, 52);
    putLe32(header, 4, uint32_t(height));
    putLe32(header, 8, uint32_t(width));
    putLe32(header, 16, uint32_t(pixelType));
    putLe32(header, 20, uint32_t(levels.size()));
    putLe32(header, 24, uint32_t(bitsPerPixel));
    std::memcpy(header.data() + 44, "PVR!", 4);
    putLe32(header, 48, 1);
    return joined(header, levels);
}

// A DXT1 block: two 5-6-5 colours and 2-bit indices, texel k at bits 2k.
inline std::array<uint8_t, 8> dxt1Block(uint16_t c0, uint16_t c1, uint32_t indices)
{
    return { uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8), uint8_t(indices), uint8_t(indices >> 8),
        uint8_t(indices >> 16), uint8_t(indices >> 24) };
}

// A PVRTC block of two opaque colours (A: 5-5-4 bits, B: 5-5-5 bits) and 2-bit modulation values.
inline std::array<uint8_t, 8> pvrtcBlock(uint32_t modulation, int ar, int ag, int ab4, int br, int bg, int bb)
{
    uint32_t a = 0x8000u | uint32_t(ar) << 10 | uint32_t(ag) << 5 | uint32_t(ab4) << 1;
    uint32_t b = 0x8000u | uint32_t(br) << 10 | uint32_t(bg) << 5 | uint32_t(bb);
    uint32_t colours = b << 16 | a;
    std::array<uint8_t, 8> block {};
    for (int i = 0; i < 4; ++i) {
        block[size_t(i)] = uint8_t(modulation >> (8 * i));
        block[size_t(4 + i)] = uint8_t(colours >> (8 * i));
    }
    return block;
}

// `count` copies of a block.
template <size_t N> std::vector<uint8_t> repeated(const std::array<uint8_t, N>& block, int count)
{
    std::vector<uint8_t> bytes(N * size_t(std::max(count, 0)));
    for (size_t at = 0; at < bytes.size(); at += N)
        std::copy(block.begin(), block.end(), bytes.data() + at);
    return bytes;
}

} // namespace sample
