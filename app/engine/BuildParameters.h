/*
 * Gathers every build-time switch and number as static constexpr members of one struct that has no
 * data members or functions, so a class that derives from it gains only names and no storage. Each
 * value is a constant expression, so code can test a switch with if constexpr and drop the branch
 * it turns off, as HookCanvas::keyAction does for null soft-key presses. The game loop and the
 * input and cheat code read these values directly. A changed value takes effect only after every
 * file that includes this header is rebuilt.
 */
#pragma once
// The application's build parameters. Each application class carries the whole set by deriving from this
// struct, so code reads them as its own constants (HookCanvas::PARAM_..., AppMidlet::PARAM_...). Switches are
// bool, numbers int. The base screen size is measured at run time and lives on HookCanvas as two statics.
//
// Layout values are given for a 320 x 480 screen and reach the screen through HookCanvas::getParam.
#include <cstdint>

struct BuildParameters {
    // Platform APIs available.
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_3D_JSR184_M3G = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_3D_JSR239_OPENGLES11 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_3D_JSR297_OPENGLES20 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_3D_MASCOTCAPSULE = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_ADVANCED_MULTIMEDIA_JSR234 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_BLUETOOTH_JSR82 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_CLDC_JSR139_11 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_CLDC_JSR30_10 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_FILE_ACCESS_JSR75 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_INTERNATIONALIZATION_JSR238 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_LOCATION_JSR179 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_MIDP_JSR118_20 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_MIDP_JSR271_30 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_MIDP_JSR37_10 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_NOKIA_UI = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_PIM_JSR75 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SENSORS_JSR256 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SESSION_INITIATION_JSR180 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_JSR135 = 1;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_LG_MMPP = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_NOKIA_UI = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_SAMSUNG = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_VSCL10 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SOUND_VSCL20 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SVG_JSR226_10 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_SVG_JSR287_20 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_TELEPHONY_JSR253 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_WIRELESSMESSAGING_JSR120_10 = 0;
    static constexpr bool PARAM_VZ_API_ACCESSIBLE_WIRELESSMESSAGING_JSR205_20 = 0;

    // Base.
    static constexpr bool PARAM_VZ_BASE_CALL_SERVICEPAINTS = 1;
    static constexpr bool PARAM_VZ_BASE_GAMECANVAS_CALL_SETFULLSCREENMODE = 1;
    static constexpr bool PARAM_VZ_BASE_GAMECANVAS_USE_FLUSHGRAPHICS = 0;

    // Core.
    static constexpr bool PARAM_VZ_CORE_DEBUG_TO_ARRAY = 0;
    static constexpr bool PARAM_VZ_CORE_INTERRUPTS_TERMINATE_THREAD = 0;
    static constexpr bool PARAM_VZ_CORE_LIMIT_KEYCODES_TO_2_BYTES = 1;
    static constexpr bool PARAM_VZ_CORE_LONG_PAUSE_EQUALS_INTERRUPT = 0;
    static constexpr bool PARAM_VZ_CORE_RESET_SK_PRESSES_ON_SHOWNOTIFY = 0;
    static constexpr bool PARAM_VZ_CORE_TOUCHSCREEN_ENABLED = 1;
    // runOnce drives only fixedRateUpdate, on a grid of MS_PER_UPDATE steps, and that loop never
    // calls variableRateUpdate, in line with the variable-rate switch below being off.
    static constexpr bool PARAM_VZ_CORE_UPDATE_FIXEDRATE = 1;
    static constexpr bool PARAM_VZ_CORE_UPDATE_VARIABLERATE = 0;
    // run keeps the game thread in a do-while loop over runOnce until main_thread is cleared.
    // stopMainThread clears it and wakes a resting loop, so the thread can end.
    static constexpr bool PARAM_VZ_CORE_WHILE_LOOP_IN_RUN_METHOD = 1;
    // Debug key sequences: the hexadecimal digits, most significant first, are the key indices to type
    // (0-9 digits, 10 '#', 11 '*'): "1#2#3#" and "9*8*7*". -1 is no code.
    static constexpr int32_t PARAM_VZ_CORE_CHEAT0 = 0x1A2A3A;
    // Its top digit 9 reaches bit 23, so bit_width is 24, which again gives six digits and the
    // mask 0xFFFFFF. A match sets bit 1 of cheats_triggered.
    static constexpr int32_t PARAM_VZ_CORE_CHEAT1 = 0x9B8B7B;
    // For -1, cheatMask returns 0, and 0 & buffer can never equal -1, so these slots never
    // trigger. changeGameStateTo clears both the key buffer and cheats_triggered, so a sequence
    // must be typed within one game state.
    static constexpr int32_t PARAM_VZ_CORE_CHEAT2 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT3 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT4 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT5 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT6 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT7 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT8 = -1;
    static constexpr int32_t PARAM_VZ_CORE_CHEAT9 = -1;
    static constexpr int32_t PARAM_VZ_CORE_DEBUGFLAGS_TO_DISPLAY = 0;
    static constexpr int32_t PARAM_VZ_CORE_DEBUG_ARRAY_SIZE = 10;
    // Thirty updates a second is about one every 33 ms, the step the game loop's grid keeps.
    static constexpr int32_t PARAM_VZ_CORE_FRAMERATE = 30;
    // Passed to setPriority for each loading thread that changeGameStateTo starts. The game thread
    // gets PARAM_VZ_CORE_MAIN_THREAD_PRIORITY, the smaller value 1.
    static constexpr int32_t PARAM_VZ_CORE_LOADING_THREAD_PRIORITY = 5;
    static constexpr int32_t PARAM_VZ_CORE_LONG_PAUSE_DETECTION_TIME_MS = 400;
    static constexpr int32_t PARAM_VZ_CORE_MAIN_THREAD_PRIORITY = 1;
    // With 0 here, setTouchscreenRegion always returns -1 and clearTouchscreenRegion does nothing.
    static constexpr int32_t PARAM_VZ_CORE_MAX_TOUCHSCREEN_REGIONS = 0;
    // When a runOnce pass has already run two updates and a third is due, it moves
    // last_fixed_update_time_ms to now instead. After a 150 ms stall, for example, two catch-up
    // updates run and the rest of the backlog is dropped rather than replayed.
    static constexpr int32_t PARAM_VZ_CORE_MAX_UPDATES_PER_RENDER = 2;
    // The rest after a drawn frame. With 0, HookCanvas::sleep yields instead of sleeping, since it
    // sleeps only for 1 ms or more.
    static constexpr int32_t PARAM_VZ_CORE_SLEEP_PER_RENDER = 0;

    // Debugging.
    static constexpr bool PARAM_VZ_DEBUG_REMEMBER_RESOURCE_NAMES = 0;
    // 32767 is 2^15 - 1, the sum of all fifteen single-bit flags below from 1 to 16384, so every
    // debug category is set.
    static constexpr int32_t PARAM_VZ_DEBUGFLAGS = 32767;
    // Each flag is a distinct power of two, so flags combine with | and are tested with &. A new
    // flag would take 32768, and it would fall outside PARAM_VZ_DEBUGFLAGS until that is raised to
    // 65535.
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_MIDLET = 1;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_BASE = 2;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_MATHS = 4;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_RECORDSTORE = 8;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_RESHANDLER = 16;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_PNGHANDLER = 32;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_IMAGE = 64;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_TEXT = 128;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_SOFTKEYS = 256;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_SOUND = 512;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_HTTPCONNECTION = 1024;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_MESSAGECONNECTION = 2048;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_CORE = 4096;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_MENU = 8192;
    static constexpr int32_t PARAM_VZ_DEBUGFLAG_NUI = 16384;

    // Display and device.
    static constexpr bool PARAM_VZ_DISPLAY_DOUBLE_BUFFERED = 0;
    // 16777216 is 2^24, well inside int32_t.
    static constexpr int32_t PARAM_VZ_DISPLAY_NUM_COLOURS = 16777216;
    static constexpr bool PARAM_VZ_MUST_USE_OPENGLES_SWAPBUFFER = 0;
    static constexpr int32_t PARAM_VZ_ASCII_KEYPRESS_OFFSET = 0;
    static constexpr int32_t PARAM_VZ_MEMORY_MAX_KB = 200;
    static constexpr int32_t PARAM_VZ_CPU_ARRAY_CYCLES = 360560;
    static constexpr int32_t PARAM_VZ_CPU_MATH_CYCLES = 57223494;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWIMOIMAGE_CYCLES = 1166;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWIMSTIMAGE_CYCLES = 1;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWIMTIMAGE_CYCLES = 884;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWLINE_CYCLES = 11122;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWMOIMAGE_CYCLES = 1161;
    static constexpr int32_t PARAM_VZ_GRAPHICS_DRAWSTRING_CYCLES = 2792;
    static constexpr int32_t PARAM_VZ_GRAPHICS_FILLRECT_CYCLES = 1145;

    // Connections.
    static constexpr bool PARAM_VZ_HTTPCONNECTION_DOWNLOAD_IN_CHUNKS = 0;
    static constexpr bool PARAM_VZ_HTTPCONNECTION_FLUSH_BEFORE_CLOSE = 0;
    static constexpr int32_t PARAM_VZ_HTTPCONNECTION_MAX_CONNECT_RETRIES = 1;
    static constexpr int32_t PARAM_VZ_MESSAGECONNECTION_PORT = -1;
    static constexpr bool PARAM_VZ_WAP_BROWSER_ACCESSIBLE = 1;
    static constexpr bool PARAM_VZ_WAP_BROWSER_FORCE_EXIT = 0;
    static constexpr bool PARAM_VZ_WAP_BROWSER_FORCE_WAP = 0;

    // Images.
    static constexpr bool PARAM_VZ_IMAGEBASE_REFERENCES_FULLCOLOUR_PNGHANDLER = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_REFERENCES_PNGHANDLER = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_RETAIN_IMAGE_CACHE = 0;
    static constexpr bool PARAM_VZ_IMAGEBASE_USE_FULLCOLOUR_IMAGE_ENCODING = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_USE_FULLCOLOUR_RLE_COMPRESSION = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_USE_IMAGE_ENCODING = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_USE_RLE_COMPRESSION = 1;
    static constexpr bool PARAM_VZ_IMAGEBASE_USE_TRANSFORMS = 0;
    static constexpr int32_t PARAM_VZ_IMAGEBASE_SIZE_OF_IMAGE_CACHE = 256;
    static constexpr bool PARAM_VZ_PNGHANDLER_EVEN_WIDTH_TRANSPARENT_SPRITES = 0;
    static constexpr bool PARAM_VZ_PNGHANDLER_FAST_MUTABLE_IMAGE = 0;
    static constexpr bool PARAM_VZ_PNGHANDLER_NO_RAW_PNG = 0;
    static constexpr bool PARAM_VZ_PNGHANDLER_USE_CREATERGBIMAGE = 0;
    static constexpr bool PARAM_VZ_PNGHANDLER_USE_FAKE_SEMI_TRANSPARENCY = 0;

    // High-level interface and soft keys.
    static constexpr bool PARAM_VZ_LCDUI_ALERT_ALWAYS_ADDS_DISMISS_COMMAND = 0;
    // keyAction drops a press of the back or forward soft key while its label string is null. Such
    // a press sets no flag in internal_keys_pressed or internal_keys_repeated and never reaches
    // the cheat buffer. Releases are applied before this check, so they still clear the flag.
    static constexpr bool PARAM_VZ_SOFTKEYS_IGNORE_NULL_SOFTKEY_PRESSES = 1;
    static constexpr bool PARAM_VZ_SOFTKEYS_LCDUI_CREATE_BACK_FIRST = 1;
    static constexpr bool PARAM_VZ_SOFTKEYS_LCDUI_NO_BLANK_LABELS = 0;
    static constexpr bool PARAM_VZ_SOFTKEYS_RENDER_AT_SCREEN_BOTTOM = 1;
    static constexpr bool PARAM_VZ_SOFTKEYS_RENDER_BACK_ON_LEFT = 1;
    static constexpr int32_t PARAM_VZ_SOFTKEYS_LCDUI_COMMANDTYPE_BACK = 2;
    static constexpr int32_t PARAM_VZ_SOFTKEYS_LCDUI_COMMANDTYPE_FWRD = 4;
    static constexpr int32_t PARAM_VZ_SOFTKEYS_LCDUI_PRIORITY_BACK = 1;
    static constexpr int32_t PARAM_VZ_SOFTKEYS_LCDUI_PRIORITY_FWRD = 1;

    // Maths and MIDlet.
    static constexpr bool PARAM_VZ_MATHS_RANDOM_USING_LONGS = 1;
    static constexpr int32_t PARAM_VZ_MATHS_FP_PRECISION = 0;
    static constexpr int32_t PARAM_VZ_MATHS_FP_SHIFT = 10;
    static constexpr bool PARAM_VZ_MIDLET_NULL_CANVAS_AT_SHUTDOWN = 1;
    static constexpr bool PARAM_VZ_MIDLET_SYSTEMGC_AT_STARTUP = 0;

    // Record stores and resources.
    static constexpr bool PARAM_VZ_RECORDSTORE_CHECK_ENUM_ORDERINGS = 0;
    static constexpr bool PARAM_VZ_RECORDSTORE_DELETE_BEFORE_SAVE = 0;
    static constexpr bool PARAM_VZ_RECORDSTORE_SAVE_IMMEDIATELY = 1;
    static constexpr bool PARAM_VZ_RECORDSTORE_UPDATE_WITH_SETRECORD = 0;
    static constexpr int32_t PARAM_VZ_RECORDSTORE_MAX_EXTRA_BUFFERS = 1;
    static constexpr int32_t PARAM_VZ_RECORDSTORE_MAX_KB = 10;
    static constexpr bool PARAM_VZ_RESHANDLER_CACHE_ENTIRE_PACKS = 1;
    static constexpr bool PARAM_VZ_RESHANDLER_CALC_FILE_LENGTH_USING_BUFFER = 1;

    // Sound, vibration, backlight.
    static constexpr bool PARAM_VZ_SOUND_AUDIO_ACCESSIBLE = 1;
    static constexpr bool PARAM_VZ_SOUND_BACKLIGHT_ACCESSIBLE = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_CLEAN_PLAYER_AFTER_PLAYING = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_CLEAN_PLAYER_IF_STOPSOUND = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_CREATE_PLAYERS_FROM_LOCATOR = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_CREATE_PLAYERS_FROM_RESSTREAM = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_DELETE_PLAYERS = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_DONT_INTERRUPT_PLAYING = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_IGNORE_STOPSOUND = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_KILL_IF_START_WHEN_PREFETCHED = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_LOADSOUND_CREATES_PLAYER = 1;
    static constexpr bool PARAM_VZ_SOUND_JSR135_MANUAL_LOOPING = 0;
    static constexpr bool PARAM_VZ_SOUND_JSR135_RESET_MEDIA_TIME_WHEN_START = 1;
    static constexpr bool PARAM_VZ_SOUND_STOP_AUDIO_ON_INTERRUPT = 1;
    static constexpr bool PARAM_VZ_SOUND_VIBRATION_ACCESSIBLE = 1;
    static constexpr bool PARAM_VZ_SOUND_VIBRATION_CAN_STOP = 1;
    static constexpr bool PARAM_VZ_SOUND_VOLUME_ACCESSIBLE = 1;
    static constexpr bool PARAM_VZ_SOUND_VOLUME_VARIABLE = 1;
    static constexpr int32_t PARAM_VZ_SOUND_AUDIO_DEFAULT_VOLUME = 100;
    // This is a separate constant from PARAM_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS in the
    // application numbers, which is 24. The two names differ only by the VZ_ part.
    static constexpr int32_t PARAM_VZ_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS = 8;
    static constexpr int32_t PARAM_VZ_SOUND_AUDIO_MAX_PIECES = 21;
    static constexpr int32_t PARAM_VZ_SOUND_AUDIO_VOLUME_MODIFIER = 100;
    static constexpr int32_t PARAM_VZ_SOUND_BACKLIGHT_RESTART_FREQUENCY = 5000;
    static constexpr int32_t PARAM_VZ_SOUND_JSR135_MAX_PREFETCHED_PLAYERS = 8;

    // Text.
    static constexpr bool PARAM_VZ_TEXT_STORE_BITMAP_FONT_CHARS_SEPARATELY = 1;
    static constexpr bool PARAM_VZ_TEXT_USE_BITMAP_FONTS = 1;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_DHEIGHT = 0;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_DX = 0;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_DY = 0;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_FACE = 64;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_SIZE = 8;
    static constexpr int32_t PARAM_VZ_TEXT_DEFAULT_SYSTEM_FONT_STYLE = 0;
    static constexpr int32_t PARAM_VZ_TEXT_MAX_LANGUAGE_NAME_LENGTH = 2;
    static constexpr int32_t PARAM_VZ_TEXT_NUM_LANGUAGES = 5;
    static constexpr int32_t PARAM_VZ_TEXT_SIZE_OF_FONT_CACHE = 2;

    // Application switches.
    static constexpr bool PARAM_QUARVENDA_VERSION = 0;
    static constexpr bool PARAM_DEBUG_SHUFFLE_IN_ORDER = 0;
    static constexpr bool PARAM_PLIMSET_PROTOBUILD = 0;
    static constexpr bool PARAM_INCLUDE_CRITIC_QUESTIONS = 1;
    static constexpr bool PARAM_IPHONE_NATIVEHOOK = 1;
    static constexpr bool PARAM_LANDSCAPE = 0;
    static constexpr bool PARAM_NEED_TO_RENDER_SOFTKEYS = 0;
    static constexpr bool PARAM_PRINTLN_OUTPUT = 0;
    static constexpr bool PARAM_RMS_IPHONE_NULL_CHECKS = 1;
    static constexpr bool PARAM_USE_BITMAP_FONT = 1;
    static constexpr bool PARAM_USE_TRANSITION = 1;

    // Application numbers (quiz tuning).
    static constexpr int32_t PARAM_NEXT_QUESTION_DELAY = 100;
    static constexpr int32_t PARAM_RANK_UP_DELAY = 20;
    static constexpr int32_t PARAM_SPLASH_HOLD_TIMER = 25;
    static constexpr int32_t PARAM_FINGERDOWN_TIME = 40;
    static constexpr int32_t PARAM_NUMBER_OF_CATEGORIES = 14;
    static constexpr int32_t PARAM_NUMBER_OF_RANKS = 30;
    static constexpr int32_t PARAM_SHUFFLE_GRAND_TOTAL = 500;
    static constexpr int32_t PARAM_ITEMS_IN_MAIN_MENU = 4;
    static constexpr int32_t PARAM_POSTER_CACHE_SIZE = 20;
    static constexpr int32_t PARAM_RMS_MAX_FILES_TO_STORE = -1;
    // Distinct from PARAM_VZ_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS, which is 8.
    static constexpr int32_t PARAM_SOUND_AUDIO_MAX_CONCURRENT_CHANNELS = 24;
    static constexpr int32_t PARAM_WORKER_THREAD_INACTIVE_SLEEP_INTERVAL = 250;
    static constexpr int32_t PARAM_WORKER_THREAD_SLEEP_INTERVAL = 100;
    static constexpr int32_t PARAM_FADE_SIZE = 32;

    // Application layout, in 320 x 480 units.
    static constexpr int32_t PARAM_ABOUT_HEIGHT = 75;
    static constexpr int32_t PARAM_ABOUT_TEXT_X = 15;
    static constexpr int32_t PARAM_ABOUT_TEXT_Y = 2;
    static constexpr int32_t PARAM_ABOUT_X = 240;
    static constexpr int32_t PARAM_ABOUT_Y = 17;
    static constexpr int32_t PARAM_ANSWER_BUTTONS_LEFT = 91;
    static constexpr int32_t PARAM_ANSWER_BUTTONS_SPACING = 24;
    static constexpr int32_t PARAM_ANSWER_BUTTONS_TOP = 132;
    static constexpr int32_t PARAM_ANSWER_SPLIT_TEXT_LIMIT = 208;
    static constexpr int32_t PARAM_BG_1_H = 108;
    static constexpr int32_t PARAM_BG_1_X = 81;
    static constexpr int32_t PARAM_BG_2_Y = 109;
    static constexpr int32_t PARAM_BG_3_X = 80;
    static constexpr int32_t PARAM_BG_4_Y = 395;
    static constexpr int32_t PARAM_BG_MENU_Y = 17;
    static constexpr int32_t PARAM_BIGSTAR_CENTRE_X = 116;
    static constexpr int32_t PARAM_BIGSTAR_CENTRE_Y = 389;
    static constexpr int32_t PARAM_CAT_TEXT_X = 18;
    // The full base width, which getParam doubles to 640 when high_resolution is set.
    static constexpr int32_t PARAM_CHOOSE_WIDTH = 320;
    static constexpr int32_t PARAM_COMPLETE_TEXT_Y = 225;
    static constexpr int32_t PARAM_CONFIRM_BG_3_X = 279;
    static constexpr int32_t PARAM_CONFIRM_BG_4_Y = 396;
    static constexpr int32_t PARAM_CONFIRM_MENU_TOP = 237;
    static constexpr int32_t PARAM_CONFIRM_TEXT_Y = 136;
    static constexpr int32_t PARAM_CONFIRM_X = 41;
    static constexpr int32_t PARAM_CONFIRM_Y = 79;
    static constexpr int32_t PARAM_INFOBOX_BORDER = 8;
    static constexpr int32_t PARAM_INFOBOX_BORDER_LEFT = 35;
    static constexpr int32_t PARAM_INFOBOX_BORDER_TOP = 35;
    static constexpr int32_t PARAM_INFOBOX_HEIGHT = 286;
    // With PARAM_INFOBOX_WIDTH 230 the box spans 45 to 275 across, leaving 45 on each side of the
    // 320-wide base. With PARAM_INFOBOX_HEIGHT 286 it spans 97 to 383 down.
    static constexpr int32_t PARAM_INFOBOX_TOP_X = 45;
    static constexpr int32_t PARAM_INFOBOX_TOP_Y = 97;
    static constexpr int32_t PARAM_INFOBOX_WIDTH = 230;
    static constexpr int32_t PARAM_LITTLESTAR_CENTRE_X = 139;
    static constexpr int32_t PARAM_LITTLESTAR_CENTRE_Y = 454;
    static constexpr int32_t PARAM_LOADING_ANIM_X = 137;
    static constexpr int32_t PARAM_LOADING_ANIM_Y = 347;
    static constexpr int32_t PARAM_LPANEL_DEMOTE = 425;
    static constexpr int32_t PARAM_LPANEL_PROMOTE = 170;
    static constexpr int32_t PARAM_LPANEL_XCENTRE = 120;
    static constexpr int32_t PARAM_MAIN_MENU_TOP = 97;
    static constexpr int32_t PARAM_MENU_BUTTONS_LEFT = 11;
    static constexpr int32_t PARAM_MENU_BUTTONS_TOP = 405;
    static constexpr int32_t PARAM_MENU_BUTTON_HEIGHT = 61;
    // With PARAM_MENU_BUTTON_WIDTH 59 the button spans 251 to 310 across. From
    // PARAM_MENU_BUTTON_TOP 403 it spans down to 464 with PARAM_MENU_BUTTON_HEIGHT 61.
    static constexpr int32_t PARAM_MENU_BUTTON_LEFT = 251;
    static constexpr int32_t PARAM_MENU_BUTTON_PROMOTE_LEFT = 241;
    static constexpr int32_t PARAM_MENU_BUTTON_PROMOTE_TOP = 395;
    static constexpr int32_t PARAM_MENU_BUTTON_SPACING = 21;
    static constexpr int32_t PARAM_MENU_BUTTON_TOP = 403;
    static constexpr int32_t PARAM_MENU_BUTTON_UNITS_LEFT = 160;
    static constexpr int32_t PARAM_MENU_BUTTON_WIDTH = 59;
    static constexpr int32_t PARAM_ONE_BOX_LEFT = 286;
    static constexpr int32_t PARAM_ONE_BOX_TOP_ADJUST = 5;
    static constexpr int32_t PARAM_POINTER_HEIGHT = 85;
    static constexpr int32_t PARAM_PRACTICE_MENU_TOP_SPACE = 10;
    static constexpr int32_t PARAM_QUESTION_BOX_BORDER = 11;
    static constexpr int32_t PARAM_QUESTION_BOX_HEIGHT = 108;
    // Left 81 plus width 239 ends at 320, the right edge of the base screen. PARAM_BG_1_X and
    // PARAM_SLIDE_WIDTH share these two values, and PARAM_BG_1_H shares the height 108, with
    // PARAM_BG_2_Y starting one unit below it.
    static constexpr int32_t PARAM_QUESTION_BOX_LEFT = 81;
    static constexpr int32_t PARAM_QUESTION_BOX_TOP = 0;
    static constexpr int32_t PARAM_QUESTION_BOX_WIDTH = 239;
    static constexpr int32_t PARAM_Q_OF_TEXT_VSPACE = 10;
    // Half of 320 and of 480. getParam doubles them to 320 and 480 when high_resolution is set, so
    // they stay the centre of the doubled layout.
    static constexpr int32_t PARAM_SCREEN_XCENTRE = 160;
    static constexpr int32_t PARAM_SCREEN_YCENTRE = 240;
    static constexpr int32_t PARAM_SLIDE_WIDTH = 239;
    static constexpr int32_t PARAM_STATS_HCENTRE = 116;
    static constexpr int32_t PARAM_STATS_LEFT = 14;
    static constexpr int32_t PARAM_STATS_OVERLAY_LEFT = 9;
    static constexpr int32_t PARAM_STATS_OVERLAY_TOP = 99;
    static constexpr int32_t PARAM_STATS_RIGHT = 219;
    static constexpr int32_t PARAM_STATS_TOP = 102;
    static constexpr int32_t PARAM_STATS_VALUE_TOP = 34;
    static constexpr int32_t PARAM_STATS_VSPACING = 48;
    static constexpr int32_t PARAM_TEXT_SPACING = 70;
    static constexpr int32_t PARAM_THREE_BOXES_LEFT = 245;
    static constexpr int32_t PARAM_WEB_BACK_LEFT = 251;
    static constexpr int32_t PARAM_WEB_BACK_TOP = 403;
    static constexpr int32_t PARAM_WIDE_BUTTONS_LEFT = 10;
};
