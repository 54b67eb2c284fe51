#include "decode/KeptPicture.h"
#include <mutex>
#include <utility>

namespace imagedecode {

namespace {

    // Kept on the shell's main thread, taken on the application's game thread.
    struct Kept {
        std::mutex mutex;
        bool asked = false; // a picture has been read by name since the last one was kept
        std::string name;
        int width = 0;
        int height = 0;
        host::PictureBuffer rgba;
    };

    Kept& kept()
    {
        static Kept slot;
        return slot;
    }

} // namespace

void keepPicture(const std::string& name, int width, int height, host::PictureBuffer& rgba)
{
    Kept& k = kept();
    std::lock_guard lock(k.mutex);
    k.asked = false;
    k.name = name;
    k.width = width;
    k.height = height;
    k.rgba = std::move(rgba);
}

bool takeKeptPicture(const std::string& name, int& width, int& height, host::PictureBuffer& rgba)
{
    Kept& k = kept();
    host::PictureBuffer dropped;
    std::lock_guard lock(k.mutex);
    if (k.asked)
        return false;
    k.asked = true;
    bool match = !k.rgba.empty() && k.name == name;
    if (match) {
        width = k.width;
        height = k.height;
        rgba = std::move(k.rgba);
    }
    dropped = std::move(k.rgba);
    k.name.clear();
    return match;
}

void dropKeptPicture()
{
    Kept& k = kept();
    host::PictureBuffer dropped;
    std::lock_guard lock(k.mutex);
    dropped = std::move(k.rgba);
    k.name.clear();
}

} // namespace imagedecode
