#include "host/ImageCodecs.h"

#include <csetjmp>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace host {

namespace {

    // A progressive file may carry thousands of tiny scans that each cost a full pass; real images
    // have a few dozen.
    constexpr int kMaxScans = 256;

    struct JpegJob {
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        jpeg_progress_mgr progress;
        std::jmp_buf jump;
        bool created;
        bool adobe;
        bool cmyk;
    };

    [[noreturn]] void onJpegError(j_common_ptr info)
    {
        JpegJob* job = static_cast<JpegJob*>(info->client_data);
        std::longjmp(job->jump, 1);
    }

    void onJpegMessage(j_common_ptr) { }

    // libjpeg pads a file that ends early with grey rows and carries on; a few bytes claiming a frame of
    // millions of pixels would then cost seconds of decoding for nothing. A cut file is refused like a cut PNG.
    void onJpegWarning(j_common_ptr info, int level)
    {
        if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
            onJpegError(info);
    }

    void onJpegProgress(j_common_ptr info)
    {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxScans)
            onJpegError(info);
    }

    // libjpeg leaves these two by longjmp on any error: they hold no C++ object with a destructor.
    bool readJpegHeader(JpegJob* job, const uint8_t* data, size_t length)
    {
        if (setjmp(job->jump))
            return false;
        job->info.err = jpeg_std_error(&job->errors);
        job->errors.error_exit = onJpegError;
        job->errors.output_message = onJpegMessage;
        job->errors.emit_message = onJpegWarning;
        jpeg_create_decompress(&job->info);
        job->created = true;
        job->info.client_data = job;
        job->progress.progress_monitor = onJpegProgress;
        job->info.progress = &job->progress;
        jpeg_mem_src(&job->info, data, static_cast<unsigned long>(length));
        if (jpeg_read_header(&job->info, TRUE) != JPEG_HEADER_OK)
            return false;
        job->cmyk = job->info.jpeg_color_space == JCS_CMYK || job->info.jpeg_color_space == JCS_YCCK;
        job->adobe = job->info.saw_Adobe_marker;
        return true;
    }

    bool readJpegPixels(JpegJob* job, uint8_t* pixels)
    {
        if (setjmp(job->jump))
            return false;
        // libjpeg-turbo writes B, G, R, A with A = 255 itself; CMYK is converted by the caller.
        job->info.out_color_space = job->cmyk ? JCS_CMYK : JCS_EXT_BGRA;
        jpeg_start_decompress(&job->info);
        if (job->info.output_components != 4 || job->info.output_width != job->info.image_width
            || job->info.output_height != job->info.image_height)
            return false;
        size_t stride = size_t(job->info.output_width) * 4;
        while (job->info.output_scanline < job->info.output_height) {
            JSAMPROW row = pixels + size_t(job->info.output_scanline) * stride;
            if (jpeg_read_scanlines(&job->info, &row, 1) != 1)
                return false;
        }
        jpeg_finish_decompress(&job->info);
        return true;
    }

    void destroyJob(JpegJob* job)
    {
        if (job->created)
            jpeg_destroy_decompress(&job->info);
        job->created = false;
    }

    void cmykToBgra(uint8_t* pixels, size_t count, bool inverted)
    {
        // Adobe writes CMYK inverted (0 = full ink); others store ink amounts directly.
        for (size_t i = 0; i < count; ++i) {
            uint8_t* p = pixels + i * 4;
            unsigned c = p[0], m = p[1], y = p[2], k = p[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            uint8_t r = uint8_t((c * k + 127) / 255);
            uint8_t g = uint8_t((m * k + 127) / 255);
            uint8_t b = uint8_t((y * k + 127) / 255);
            p[0] = b;
            p[1] = g;
            p[2] = r;
            p[3] = 255;
        }
    }

} // namespace

bool decodeJpeg(const uint8_t* data, size_t length, DecodedImage& image)
{
    image = DecodedImage {};
    if (!data || length < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    JpegJob job {};
    if (!readJpegHeader(&job, data, length)) {
        destroyJob(&job);
        return false;
    }
    size_t width = job.info.image_width;
    size_t height = job.info.image_height;
    image.width = int(width);
    image.height = int(height);
    if (width == 0 || height == 0 || width > size_t(kMaxImageSide) || height > size_t(kMaxImageSide)
        || width * height > kMaxImagePixels) {
        destroyJob(&job);
        return false;
    }
    std::vector<uint8_t> pixels(width * height * 4);
    bool ok = readJpegPixels(&job, pixels.data());
    destroyJob(&job);
    if (!ok) {
        image = DecodedImage {};
        return false;
    }
    if (job.cmyk)
        cmykToBgra(pixels.data(), width * height, job.adobe);
    image.pixels = std::move(pixels);
    return true;
}

} // namespace host
