#include "platform/LaunchImage.h"
#include "java/io/File.h"
#include "java/io/FileAccess.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include "platform/BuildConstants.h"
#include "platform/ShellHooks.h"
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

    // A launch image larger than this is not a picture of a phone's screen.
    constexpr long long kMaxLaunchImageBytes = 32LL << 20;

    std::vector<uint8_t> readBundleFile(const std::string& name)
    {
        JavaPtr<java::io::File> file = jnew<java::io::File>(java::io::stringFromBytes(name));
        std::string path = java::io::narrowBytes(file->path.get());
        std::vector<uint8_t> bytes;
        FILE* f = java::io::openRegularFileForReading(path.c_str());
        if (!f)
            return bytes;
        long long size = java::io::openFileSize(f);
        if (size > 0 && size <= kMaxLaunchImageBytes) {
            bytes.resize(size_t(size));
            if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size())
                bytes.clear();
        }
        std::fclose(f);
        return bytes;
    }

} // namespace

std::vector<std::string> launchImageNames(const host::DeviceProfile& profile, bool landscape)
{
    if (USE_RETINA_DISPLAY && profile.retina)
        return { "/Default@2x.png", "/Default.png" };
    bool largeIPad
        = std::strncmp(profile.modelText, "iPad", 4) == 0 && profile.outputWidth > 640 && profile.outputHeight > 640;
    if (largeIPad)
        return { landscape ? "/Default-Landscape.png" : "/Default-Portrait.png" };
    return { "/Default.png" };
}

namespace {

    bool fits(size_t bytes, int imageWidth, int imageHeight, int width, int height)
    {
        return imageWidth > 0 && imageHeight > 0 && width > 0 && height > 0
            && bytes >= size_t(imageWidth) * size_t(imageHeight) * 4;
    }

    // out holds width x height pixels; fits() holds.
    void fitInto(const uint8_t* rgba, int imageWidth, int imageHeight, uint8_t* out, int width, int height, int cache)
    {
        // A portrait picture on a landscape output (or the other way round) is drawn as the device shows it:
        // turned so that it stands upright on the physical screen.
        bool turned = (imageWidth > imageHeight) != (width > height) && imageWidth != imageHeight;
        int turn = turned ? (cache == 1 ? 1 : 3) : 0;
        int sourceWidth = turned ? imageHeight : imageWidth; // the picture's size as laid on the output
        int sourceHeight = turned ? imageWidth : imageHeight;
        for (int y = 0; y < height; ++y) {
            int sy = int(int64_t(y) * sourceHeight / height);
            for (int x = 0; x < width; ++x) {
                int sx = int(int64_t(x) * sourceWidth / width);
                // Output pixel (sx, sy) of the laid picture to the file's pixel: the inverse of the touch rotation.
                int px = sx, py = sy;
                if (turn == 3) {
                    px = sy;
                    py = imageHeight - 1 - sx;
                } else if (turn == 1) {
                    px = imageWidth - 1 - sy;
                    py = sx;
                }
                std::memcpy(&out[(size_t(y) * size_t(width) + size_t(x)) * 4],
                    &rgba[(size_t(py) * size_t(imageWidth) + size_t(px)) * 4], 4);
            }
        }
    }

} // namespace

std::vector<uint8_t> fitLaunchImage(
    const std::vector<uint8_t>& rgba, int imageWidth, int imageHeight, int width, int height, int cache)
{
    std::vector<uint8_t> out;
    if (!fits(rgba.size(), imageWidth, imageHeight, width, height))
        return out;
    out.resize(size_t(width) * size_t(height) * 4);
    fitInto(rgba.data(), imageWidth, imageHeight, out.data(), width, height, cache);
    return out;
}

namespace {

    struct DecodedLaunchImage {
        std::string name; // as the bundle's pictures are named, "/Default@2x.png"
        int width = 0;
        int height = 0;
        host::PictureBuffer rgba; // empty when the bundle holds no launch image that decodes
    };

    DecodedLaunchImage decodeLaunchImage(const host::DeviceProfile& profile, bool landscape)
    {
        DecodedLaunchImage decoded;
        auto decode = shellHooks().display.decodePng;
        if (!decode)
            return decoded;
        for (const std::string& name : launchImageNames(profile, landscape)) {
            std::vector<uint8_t> bytes = readBundleFile(name);
            if (bytes.empty())
                continue;
            if (decode(bytes.data(), bytes.size(), decoded.width, decoded.height, decoded.rgba)) {
                decoded.name = name;
                break;
            }
        }
        return decoded;
    }

    // The decoded picture fitted to width x height: empty when it cannot be; a picture made for this screen,
    // the usual case, is the decoded one itself, taken from `decoded`.
    host::PictureBuffer fitted(DecodedLaunchImage& decoded, int width, int height, int cache)
    {
        if (!fits(decoded.rgba.size(), decoded.width, decoded.height, width, height))
            return {};
        if (decoded.width == width && decoded.height == height)
            return std::move(decoded.rgba);
        host::PictureBuffer out(size_t(width) * size_t(height) * 4);
        if (!out.empty())
            fitInto(decoded.rgba.data(), decoded.width, decoded.height, out.data(), width, height, cache);
        return out;
    }

} // namespace

host::PictureBuffer loadLaunchImage(
    const host::DeviceProfile& profile, bool landscape, int width, int height, int cache)
{
    DecodedLaunchImage decoded = decodeLaunchImage(profile, landscape);
    return fitted(decoded, width, height, cache);
}

bool presentLaunchImage(
    host::FrameSink& sink, const host::DeviceProfile& profile, bool landscape, int width, int height, int cache)
{
    DecodedLaunchImage decoded = decodeLaunchImage(profile, landscape);
    const bool asDecoded = decoded.width == width && decoded.height == height;
    host::PictureBuffer picture = fitted(decoded, width, height, cache);
    if (picture.empty())
        return false;
    host::FrameView frame;
    frame.width = width;
    frame.height = height;
    frame.rgba = picture.data();
    sink.frameReady(frame);
    // The sink is done with the pixels; the application's splash is the same picture and takes them.
    if (auto keep = shellHooks().display.keepLaunchPicture)
        keep(decoded.name, decoded.width, decoded.height, asDecoded ? picture : decoded.rgba);
    return true;
}

} // namespace platform
