/*
 * Fixed values for this build: output size, orientation defaults, colours packed in 24 bits,
 * on-off feature flags held as int8_t (each 0 or 1 here) and the interface's string ids. The
 * orientation, 3D and retina flags decide which branches of the launch and rotation code run.
 */
#pragma once
// The shell's fixed constants of the build; the runtime's own (threading, monitors) come from the language
// layer's header. Code that tests a constant uses `if constexpr`, so a path this build never takes need not
// compile against layers that do not offer it.
#include <BuildConstants.h>
#include <cstdint>

inline constexpr int32_t DEVICE_WIDTH = 0;
inline constexpr int32_t DEVICE_HEIGHT = 0;
// Zero makes orientationAllowed accept every device orientation from 1 to 4.
inline constexpr int32_t ORIENTATION_LIMITER = 0;
inline constexpr int32_t CANVAS_REPAINT_TOTAL = 1;
inline constexpr int32_t CALL_SERIALLY_STACK_SIZE = 4;
// startOrientation reads this only when the launch orientation is unreported and LANDSCAPE_MODE is
// set: 1 starts on device orientation 4, any other value on 3.
inline constexpr int32_t LANDSCAPE_MODE_ORIENTATION = 3;
inline constexpr int32_t PORTRAIT_MODE_ORIENTATION = 0;
inline constexpr int32_t APP_TERMINATION_CLEANUP = -1;

inline constexpr int32_t LCDUI_COLOR_BACKGROUND = 0xCCCCCC;
inline constexpr int32_t LCDUI_COLOR_FOREGROUND = 0x000000;
inline constexpr int32_t LCDUI_COLOR_HIGHLIGHTED_BACKGROUND = 0x0000CC;
inline constexpr int32_t LCDUI_COLOR_HIGHLIGHTED_FOREGROUND = 0xFFFFFF;
inline constexpr int32_t LCDUI_COLOR_BORDER = 0x666666;
inline constexpr int32_t LCDUI_COLOR_HIGHLIGHTED_BORDER = 0x0000FF;
inline constexpr int32_t LCDUI_COLOR_FOREGROUND_INACTIVE = 0xAAAAAA;

inline constexpr int8_t REQUIRES_DOUBLE_BUFFER_COPY = 1;
inline constexpr int8_t DISABLE_SCREENSAVER = 0;
// At 0, didRotate returns at once, and unless LANDSCAPE_MODE is set, touches and the software
// picture are never turned.
inline constexpr int8_t ADAPT_TO_ORIENTATION_CHANGES = 0;
inline constexpr int8_t PHONE_ROTATES_KEYPAD_ON_ORIENTATION_CHANGE = 1;
inline constexpr int8_t TERMINATE_ON_ORIENTATION_CHANGE = 0;
inline constexpr int8_t USES_THREADED_REPAINT = 0;
// With 3D off and 2D-over-3D on, measureOutput uses shift 1 on a retina screen, and
// softwarePictureTurned is always false.
inline constexpr int8_t USES_2D_GRAPHICS = 1;
inline constexpr int8_t USES_3D_GRAPHICS = 0;
inline constexpr int8_t ATTEMPTS_2D_OVER_3D = 1;
inline constexpr int8_t ATTEMPTS_2D_OVER_3D_FREE_IMMUTABLE_IMAGE_MEMORY = 0;
inline constexpr int8_t FORCE_APP_FULLSCREEN = 1;
// At 0, an unreported launch orientation starts in portrait, device orientation 1.
inline constexpr int8_t LANDSCAPE_MODE = 0;
inline constexpr int8_t LOG_DEBUG_TO_FILE = 0;
inline constexpr int8_t KEYBOARD_EXCLUSIVITY = 1;
inline constexpr int8_t KEYBOARD_PROCESS_ALL_KEYCODES = 0;
inline constexpr int8_t RENDER_SYSTEM_FONT_USING_NATIVE_FONT = 0;
inline constexpr int8_t THREADED_INPUTS = 0;
inline constexpr int8_t KEEP_MP3S_PLAYING_IN_BACKGROUND = 0;
// With a retina profile the output keeps its full pixel size, and the launch image tries the 2x
// picture first.
inline constexpr int8_t USE_RETINA_DISPLAY = 1;
inline constexpr int8_t USE_VIEW_CONTROLLER = 0;
inline constexpr int8_t LCDUI_SOFTKEYS_LCDUI_CREATE_BACK_FIRST = 1;
inline constexpr int8_t LCDUI_SOFTKEYS_RENDER_AT_SCREEN_BOTTOM = 0;
inline constexpr int8_t LCDUI_SOFTKEYS_RENDER_BACK_ON_LEFT = 1;
inline constexpr int64_t MINIMUM_SLEEP_TIME_MS = 0;

// The user-interface text ids, in the order of the display's string table.
enum : int32_t {
    LCDUI_STRINGS_MONTH_JANUARY = 0,
    LCDUI_STRINGS_MONTH_FEBRUARY = 1,
    LCDUI_STRINGS_MONTH_MARCH = 2,
    LCDUI_STRINGS_MONTH_APRIL = 3,
    LCDUI_STRINGS_MONTH_MAY = 4,
    LCDUI_STRINGS_MONTH_JUNE = 5,
    LCDUI_STRINGS_MONTH_JULY = 6,
    LCDUI_STRINGS_MONTH_AUGUST = 7,
    LCDUI_STRINGS_MONTH_SEPTEMBER = 8,
    LCDUI_STRINGS_MONTH_OCTOBER = 9,
    LCDUI_STRINGS_MONTH_NOVEMBER = 10,
    LCDUI_STRINGS_MONTH_DECEMBER = 11,
    LCDUI_STRINGS_MONTH_JANUARY_ABR = 12,
    LCDUI_STRINGS_MONTH_FEBRUARY_ABR = 13,
    LCDUI_STRINGS_MONTH_MARCH_ABR = 14,
    LCDUI_STRINGS_MONTH_APRIL_ABR = 15,
    LCDUI_STRINGS_MONTH_MAY_ABR = 16,
    LCDUI_STRINGS_MONTH_JUNE_ABR = 17,
    LCDUI_STRINGS_MONTH_JULY_ABR = 18,
    LCDUI_STRINGS_MONTH_AUGUST_ABR = 19,
    LCDUI_STRINGS_MONTH_SEPTEMBER_ABR = 20,
    LCDUI_STRINGS_MONTH_OCTOBER_ABR = 21,
    LCDUI_STRINGS_MONTH_NOVEMBER_ABR = 22,
    LCDUI_STRINGS_MONTH_DECEMBER_ABR = 23,
    LCDUI_STRINGS_WEEK_SUNDAY = 24,
    LCDUI_STRINGS_WEEK_MONDAY = 25,
    LCDUI_STRINGS_WEEK_TUESDAY = 26,
    LCDUI_STRINGS_WEEK_WEDNESDAY = 27,
    LCDUI_STRINGS_WEEK_THURSDAY = 28,
    LCDUI_STRINGS_WEEK_FRIDAY = 29,
    LCDUI_STRINGS_WEEK_SATURDAY = 30,
    LCDUI_STRINGS_WEEK_SUNDAY_ABR = 31,
    LCDUI_STRINGS_WEEK_MONDAY_ABR = 32,
    LCDUI_STRINGS_WEEK_TUESDAY_ABR = 33,
    LCDUI_STRINGS_WEEK_WEDNESDAY_ABR = 34,
    LCDUI_STRINGS_WEEK_THURSDAY_ABR = 35,
    LCDUI_STRINGS_WEEK_FRIDAY_ABR = 36,
    LCDUI_STRINGS_WEEK_SATURDAY_ABR = 37,
    LCDUI_STRINGS_DATE = 38,
    LCDUI_STRINGS_TIME = 39,
    LCDUI_STRINGS_SOFTKEY_MENU = 40,
    LCDUI_STRINGS_SOFTKEY_CANCEL = 41,
    LCDUI_STRINGS_SOFTKEY_SELECT = 42,
    LCDUI_STRINGS_SOFTKEY_SAVE = 43,
    LCDUI_STRINGS_SOFTKEY_DISMISS = 44,
};
