// Input: the event thread records keys and touches at once; the game thread latches them before each update,
// so one update sees one consistent picture and a press between two updates is seen by exactly one.
#include "HookCanvas.h"
#include <bit>

namespace {

constexpr int32_t PAUSE_KEY_FLAG = 0x2000;
constexpr int CHEAT_COUNT = 10;

constexpr int32_t cheatCodes[CHEAT_COUNT] = { HookCanvas::PARAM_VZ_CORE_CHEAT0, HookCanvas::PARAM_VZ_CORE_CHEAT1,
    HookCanvas::PARAM_VZ_CORE_CHEAT2, HookCanvas::PARAM_VZ_CORE_CHEAT3, HookCanvas::PARAM_VZ_CORE_CHEAT4,
    HookCanvas::PARAM_VZ_CORE_CHEAT5, HookCanvas::PARAM_VZ_CORE_CHEAT6, HookCanvas::PARAM_VZ_CORE_CHEAT7,
    HookCanvas::PARAM_VZ_CORE_CHEAT8, HookCanvas::PARAM_VZ_CORE_CHEAT9 };

// Covers the code's hexadecimal digits; an eight-digit code needs all 32 bits, so the mask is made in 64.
int32_t cheatMask(int32_t code)
{
    if (code == 0 || code == -1)
        return 0;
    int digits = (std::bit_width(static_cast<uint32_t>(code)) + 3) / 4;
    return static_cast<int32_t>((uint64_t(1) << (4 * digits)) - 1);
}

} // namespace

void HookCanvas::keyPressed(int keyCode) { keyAction(findKeyBitflag(keyCode), true); }

void HookCanvas::keyReleased(int keyCode) { keyAction(findKeyBitflag(keyCode), false); }

void HookCanvas::pointerPressed(int x, int y) { pointerAction(x, y, true); }

void HookCanvas::pointerReleased(int x, int y) { pointerAction(x, y, false); }

void HookCanvas::pointerDragged(int x, int y)
{
    std::lock_guard lock(internal_pointer_mutex);
    if (internal_pointer_repeated.load()) {
        storePointerPosition({ x, y });
        reachTo(y);
    }
}

void HookCanvas::pointerAction(int x, int y, bool down)
{
    std::lock_guard lock(internal_pointer_mutex);
    if (down) {
        internal_touch_down_y = y;
        internal_touch_reach = 0;
    } else if (internal_pointer_repeated.load()) {
        reachTo(y);
    }
    internal_pointer_repeated.store(down);
    if (down) {
        internal_pointer_pressed.store(true);
    } else if (!internal_pointer_released) {
        // The first release since the last update ends the touch that update saw.
        internal_pointer_released = true;
        internal_release_xy = { x, y };
        internal_release_reach = internal_touch_reach;
    }
    storePointerPosition({ x, y });
}

// Caller holds internal_pointer_mutex.
void HookCanvas::reachTo(int y) { internal_touch_reach = max(internal_touch_reach, abs(y - internal_touch_down_y)); }

// Caller holds internal_pointer_mutex. A touch held back behind a release keeps its position aside, so the
// update that sees the release still reads where the finger came up.
void HookCanvas::storePointerPosition(PointerPosition p)
{
    if (internal_touch_held_back)
        internal_held_touch_xy = p;
    else
        pointer_xy.store(p);
}

int HookCanvas::findKeyBitflag(int keyCode)
{
    JavaPtr<JArray<int>, true> mappings = internal_key_mappings.load();
    if (!mappings)
        return -1;
    for (int i = 0; i + 1 < mappings->length; i += 2) {
        if ((*mappings)[i] == keyCode)
            return (*mappings)[i + 1];
    }
    return -1;
}

void HookCanvas::keyAction(int flag, bool down)
{
    if (flag == -1)
        return;
    if (flag == PAUSE_KEY_FLAG) {
        if (down)
            hideNotify();
        return;
    }
    if (!down) {
        internal_keys_repeated.fetch_and(~flag);
        return;
    }
    if constexpr (PARAM_VZ_SOFTKEYS_IGNORE_NULL_SOFTKEY_PRESSES) {
        if (((flag & KEYFLAG_SOFTKEYBACK) && back_softkey_string.isNull())
            || ((flag & KEYFLAG_SOFTKEYFWRD) && fwrd_softkey_string.isNull()))
            return;
    }
    internal_keys_pressed.fetch_or(flag);
    internal_keys_repeated.fetch_or(flag);
    if (CHEATS_ENABLED && (flag & 0xFFFF))
        enterCheatBuffer(flag);
}

void HookCanvas::enterCheatBuffer(int flag)
{
    int index = std::countr_zero(static_cast<uint32_t>(flag));
    int32_t buffer = static_cast<int32_t>((static_cast<uint32_t>(internal_keypress_buffer.load()) << 4) | index);
    internal_keypress_buffer.store(buffer);
    if (!internal_cheat_codes) {
        JavaPtr<JArray<int>, true> codes = new JArray<int>(2 * CHEAT_COUNT);
        for (int i = 0; i < CHEAT_COUNT; ++i) {
            (*codes)[2 * i] = cheatMask(cheatCodes[i]);
            (*codes)[2 * i + 1] = cheatCodes[i];
        }
        internal_cheat_codes = codes;
    }
    for (int i = 0; i < CHEAT_COUNT; ++i) {
        if (((*internal_cheat_codes)[2 * i] & buffer) == (*internal_cheat_codes)[2 * i + 1])
            cheats_triggered.fetch_or(1 << i);
    }
}

void HookCanvas::latchInputs()
{
    int32_t keys = internal_keys_pressed.exchange(0);
    keys_pressed.store(keys);
    keys_repeated.store(keys | internal_keys_repeated.load());
    latchPointer();
    int64_t regions = internal_regions_pressed.exchange(0);
    regions_pressed.store(regions);
    regions_repeated.store(regions | internal_regions_repeated.load());
}

// A finger the last update saw down that came up and went down again since is first seen up, where it came
// up: otherwise the logic, which acts on releases, would take the two touches for one long one.
void HookCanvas::latchPointer()
{
    std::lock_guard lock(internal_pointer_mutex);
    if (internal_touch_held_back) {
        internal_touch_held_back = false;
        pointer_xy.store(internal_held_touch_xy);
    } else if (pointer_repeated.load() && internal_pointer_released && internal_pointer_pressed.load()) {
        internal_pointer_released = false;
        internal_touch_held_back = true;
        internal_held_touch_xy = pointer_xy.load();
        pointer_xy.store(internal_release_xy);
        pointer_reach.store(internal_release_reach);
        pointer_pressed.store(false);
        pointer_repeated.store(false);
        return;
    }
    internal_pointer_released = false;
    pointer_reach.store(internal_touch_reach);
    bool pointer = internal_pointer_pressed.exchange(false);
    pointer_pressed.store(pointer);
    pointer_repeated.store(pointer || internal_pointer_repeated.load());
}

void HookCanvas::releaseAllKeys()
{
    keys_pressed.store(0);
    keys_repeated.store(0);
    internal_keys_pressed.store(0);
    internal_keys_repeated.store(0);
    pointer_pressed.store(false);
    pointer_repeated.store(false);
    {
        std::lock_guard lock(internal_pointer_mutex);
        internal_pointer_pressed.store(false);
        internal_pointer_repeated.store(false);
        internal_pointer_released = false;
        internal_touch_reach = internal_release_reach = 0;
        pointer_reach.store(0);
        if (internal_touch_held_back)
            pointer_xy.store(internal_held_touch_xy);
        internal_touch_held_back = false;
    }
    regions_pressed.store(0);
    regions_repeated.store(0);
    internal_regions_pressed.store(0);
    internal_regions_repeated.store(0);
}

void HookCanvas::initKeysAndTouch() { }

// No region is ever stored in this build (PARAM_VZ_CORE_MAX_TOUCHSCREEN_REGIONS is 0).
int HookCanvas::setTouchscreenRegion(int, int, int, int, int) { return -1; }

void HookCanvas::clearTouchscreenRegion(int) { }
