/*
 * Translates SDL keyboard input for the device: some keys map to device key codes, others give 0,
 * and SDL's UTF-8 text is split into code points with malformed bytes dropped.
 */
#include "sdl/KeyMap.h"

#include "host/KeyCodes.h"

namespace host {

int deviceKeyFor(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UP:
        return KeyUp;
    case SDLK_DOWN:
        return KeyDown;
    case SDLK_LEFT:
        return KeyLeft;
    case SDLK_RIGHT:
        return KeyRight;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyFire;
    case SDLK_F1:
        return KeySoftLeft;
    case SDLK_F2:
        return KeySoftRight;
    case SDLK_BACKSPACE:
        return KeyDelete;
    default:
        return 0;
    }
}

std::vector<int> codePointsOf(const char* utf8)
{
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (p && *p) {
        unsigned char lead = *p;
        // Counts the continuation bytes expected after the lead byte. A stray continuation byte,
        // or a lead of 0xF8 and up, gives -1, and only that one byte is skipped.
        int extra = lead < 0x80     ? 0
            : (lead & 0xE0) == 0xC0 ? 1
            : (lead & 0xF0) == 0xE0 ? 2
            : (lead & 0xF8) == 0xF0 ? 3
                                    : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        int cp = extra == 0 ? lead : lead & (0x3F >> extra);
        int taken = 1;
        for (; taken <= extra; ++taken) {
            // The terminating 0 also fails this test, so a truncated sequence never reads past the
            // end. The partial sequence is dropped and scanning resumes at the failing byte.
            if ((p[taken] & 0xC0) != 0x80)
                break;
            cp = (cp << 6) | (p[taken] & 0x3F);
        }
        if (taken == extra + 1)
            out.push_back(cp);
        p += taken;
    }
    return out;
}

} // namespace host
