#pragma once
// Small JPEGs for decoder tests. Header-only: it needs libjpeg, which the test binaries get through the host
// layer and the support library does not link.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <vector>

namespace testsupport {

// Encodes pixels (components per pixel as the colour space has them) at full quality without chroma
// subsampling, so colours of small images survive to within a few steps.
inline std::vector<uint8_t> encodeJpeg(
    int width, int height, J_COLOR_SPACE space, int components, const std::vector<uint8_t>& pixels)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    for (int i = 0; i < info.num_components; ++i) {
        info.comp_info[i].h_samp_factor = 1;
        info.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + size_t(info.next_scanline) * size_t(width) * components;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// The same for RGB pixels, three bytes each.
inline std::vector<uint8_t> encodeJpeg(int width, int height, const std::vector<uint8_t>& rgb)
{
    return encodeJpeg(width, height, JCS_RGB, 3, rgb);
}

} // namespace testsupport
