#pragma once
// The application's one canvas. It is written in two halves that share this class: the engine half
// (app/engine/: main loop, game states, input, maths, device hooks, and the resource, image, text, sound,
// record-store and menu services) and the quiz half (app/quiz/: states, screens, questions, scores). The
// halves call each other only through the virtual operations below, always by their plain names.
//
// Where the quiz overrides an engine operation, the engine's body keeps its own slot under the name prefixed
// _FuSeD_mThD_1_ and the quiz defines the plain name: showNotify, hideNotify, fixedRateUpdate, startLoading,
// playSound, loadBitmapFont, getCharWidth. Only the quiz's showNotify and playSound call the engine's body.
//
// Where the members come from, in declaration order:
//   - engine core: lifecycle, loop and game states, input latching, build parameters and getParam,
//     fixed-point maths and the generator, device hooks (app/engine/HookCanvas*.cpp);
//   - engine services added beside the core as they are joined to the canvas: resources, images, texts and
//     fonts, sound channels, record stores, menus and soft keys, HTTP; each group has its marked place;
//   - quiz half: the operations the engine calls are declared in the quiz group at the end (defined by the
//     quiz, app/quiz/Quiz*.cpp); the quiz adds its own members there;
//   - tilt input: the tilt fields, the sensor listener base, dataReceived and prepForSteering
//     (app/engine/HookCanvasTilt.cpp).
//
// Threads: the game thread runs every update and frame; one loading thread at a time runs startLoading; the
// platform's event thread records input; the ticker delivers sensor data. Everything those threads share
// here is atomic or behind a locked holder; the latched input is copied once per update.
#include "engine/BuildParameters.h"
#include "engine/images/ImageCache.h"
#include "engine/images/PngBuilder.h"
#include "engine/menu/MenuEngine.h"
#include "engine/recordstores/RecordStoreLayer.h"
#include "engine/resources/ResourceHandler.h"
#include "engine/sound/SoundChannels.h"
#include "engine/text/EncString.h"
#include "engine/text/Fonts.h"
#include "engine/text/LanguageTable.h"
#include "engine/text/TextSplitter.h"
#include "java/lang/Runnable.h"
#include "java/lang/Thread.h"
#include "javax/microedition/lcdui/game/GameCanvas.h"
#include "javax/microedition/media/PlayerListener.h"
#include "javax/microedition/sensor/DataListener.h"
#include "platform/SharedRef.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class AppMidlet;
class VZHttpConnectionThread;

namespace javax::microedition::lcdui {
class Graphics;
}
namespace javax::microedition::media {
class Player;
}
namespace javax::microedition::sensor {
class SensorConnection;
}
namespace java::io {
class DataInputStream;
class DataOutputStream;
}

class HookCanvas : public javax::microedition::lcdui::game::GameCanvas,
                   public virtual javax::microedition::media::PlayerListener,
                   public virtual java::lang::Runnable,
                   public virtual javax::microedition::sensor::DataListener,
                   public BuildParameters {
public:
    TOLV_CLASS(HookCanvas, "HookCanvas", GameCanvas, PlayerListener, Runnable, DataListener)

    // ---- Game states and application status ----
    static constexpr int32_t MS_PER_UPDATE = 1000 / PARAM_VZ_CORE_FRAMERATE;
    static constexpr int32_t GAMESTATEFLAG_LOADING = 0x10000000;
    static constexpr int32_t GAMESTATE_INIT_TOLVANE = 0;
    static constexpr int32_t APPSTATUSFLAG_PAUSED = 1;
    static constexpr int32_t APPSTATUSFLAG_INTERRUPTED_BY_UNKNOWN = 16;

    // ---- Key flags; a key code maps to one flag through internal_key_mappings ----
    static constexpr int32_t KEYFLAG_0 = 1 << 0;
    static constexpr int32_t KEYFLAG_1 = 1 << 1;
    static constexpr int32_t KEYFLAG_2 = 1 << 2;
    static constexpr int32_t KEYFLAG_3 = 1 << 3;
    static constexpr int32_t KEYFLAG_4 = 1 << 4;
    static constexpr int32_t KEYFLAG_5 = 1 << 5;
    static constexpr int32_t KEYFLAG_6 = 1 << 6;
    static constexpr int32_t KEYFLAG_7 = 1 << 7;
    static constexpr int32_t KEYFLAG_8 = 1 << 8;
    static constexpr int32_t KEYFLAG_9 = 1 << 9;
    static constexpr int32_t KEYFLAG_HASH = 0x400;
    static constexpr int32_t KEYFLAG_STAR = 0x800;
    static constexpr int32_t KEYFLAG_DELETE = 0x1000;
    // 0x2000 has no name: a key mapped to it pauses the application.
    static constexpr int32_t KEYFLAG_SELECT = 0x4000;
    static constexpr int32_t KEYFLAG_START = 0x8000;
    static constexpr int32_t KEYFLAG_LEFT = 0x10000;
    static constexpr int32_t KEYFLAG_RIGHT = 0x20000;
    static constexpr int32_t KEYFLAG_UP = 0x40000;
    static constexpr int32_t KEYFLAG_DOWN = 0x80000;
    static constexpr int32_t KEYFLAG_FIRE = 0x100000;
    static constexpr int32_t KEYFLAG_SOFTKEYFWRD = 0x1000000;
    static constexpr int32_t KEYFLAG_SOFTKEYBACK = 0x2000000;
    static constexpr int32_t KEYFLAG_VOLUMEUP = 0x4000000;
    static constexpr int32_t KEYFLAG_VOLUMEDOWN = 0x8000000;
    static constexpr int32_t KEYFLAG_RIGHT_MOUSE_CLICK = 0x10000000;

    static constexpr bool CHEATS_ENABLED = 1;
    static constexpr int32_t CHEAT_SHOW_ANSWER = 1;
    static constexpr int32_t CHEAT_ONE_QUESTION_PER_LEVEL = 2;

    static constexpr int32_t TOUCHSCREEN_REGION_INFO_TLX = 0;
    static constexpr int32_t TOUCHSCREEN_REGION_INFO_TLY = 1;
    static constexpr int32_t TOUCHSCREEN_REGION_INFO_BRX = 2;
    static constexpr int32_t TOUCHSCREEN_REGION_INFO_BRY = 3;
    static constexpr int32_t TOUCHSCREEN_REGION_INFO_KEYFLAGS = 4;
    static constexpr int32_t SIZE_TOUCHSCREEN_REGION_INFO = 5;

    // ---- Device families (DEVICE_FAMILY) ----
    static constexpr int32_t DEVICE_IPOD_TOUCH = 0;
    static constexpr int32_t DEVICE_IPHONE = 1;
    static constexpr int32_t DEVICE_IPAD = 2;

    // ---- Fixed point: value x 1024; FPI is pi ----
    static constexpr int32_t FPI = 3217;

    // ---- Instance fields, engine half ----
    // First part of every record-store name; the quiz's start-up sets "PLMST".
    JavaPtr<java::lang::String> recordstore_prefix = jstr("VZRS");

    // ---- Engine services: one component each, holding the fields and statics of its service ----
    // (resources.resource_packs, images.image_cache, texts.enc_strings, fonts.set_font, menus.current_menu,
    // ...). The components reach the canvas's own operations (getResourceByteArray, getCharWidth, getString,
    // ...) through the canvas, so an override in the quiz half is what they call.
    static constexpr int32_t RESBLOCKID_RESOURCES = engine::ResourceHandler::RESBLOCKID_RESOURCES;
    static constexpr int32_t IMAGEDIMENSION_WIDTH = engine::ImageCache::IMAGEDIMENSION_WIDTH;
    static constexpr int32_t IMAGEDIMENSION_HEIGHT = engine::ImageCache::IMAGEDIMENSION_HEIGHT;
    static constexpr int32_t IMAGEDIMENSION_NUM_CELLS_WIDE = engine::ImageCache::IMAGEDIMENSION_NUM_CELLS_WIDE;
    static constexpr int32_t IMAGEDIMENSION_NUM_CELLS_HIGH = engine::ImageCache::IMAGEDIMENSION_NUM_CELLS_HIGH;
    static constexpr int32_t IMAGEDIMENSION_CELL_WIDTH = engine::ImageCache::IMAGEDIMENSION_CELL_WIDTH;
    static constexpr int32_t IMAGEDIMENSION_CELL_HEIGHT = engine::ImageCache::IMAGEDIMENSION_CELL_HEIGHT;
    static constexpr int32_t IMAGEDIMENSION_CELL_CROPPED_WIDTH = engine::ImageCache::IMAGEDIMENSION_CELL_CROPPED_WIDTH;
    static constexpr int32_t IMAGEDIMENSION_CELL_CROPPED_HEIGHT
        = engine::ImageCache::IMAGEDIMENSION_CELL_CROPPED_HEIGHT;
    static constexpr int32_t IMAGEDIMENSION_CELL_CROPPED_TL_X = engine::ImageCache::IMAGEDIMENSION_CELL_CROPPED_TL_X;
    static constexpr int32_t IMAGEDIMENSION_CELL_CROPPED_TL_Y = engine::ImageCache::IMAGEDIMENSION_CELL_CROPPED_TL_Y;
    static constexpr int32_t DRAWIMAGETRANSFORM_NONE = engine::ImageCache::DRAWIMAGETRANSFORM_NONE;
    static constexpr int32_t DRAWIMAGETRANSFORM_ROTCW90 = engine::ImageCache::DRAWIMAGETRANSFORM_ROTCW90;
    static constexpr int32_t DRAWIMAGETRANSFORM_ROTCW180 = engine::ImageCache::DRAWIMAGETRANSFORM_ROTCW180;
    static constexpr int32_t DRAWIMAGETRANSFORM_ROTCW270 = engine::ImageCache::DRAWIMAGETRANSFORM_ROTCW270;
    static constexpr int32_t DRAWIMAGETRANSFORM_HMIRROR = engine::ImageCache::DRAWIMAGETRANSFORM_HMIRROR;
    static constexpr int32_t DRAWIMAGETRANSFORM_VFLIP = engine::ImageCache::DRAWIMAGETRANSFORM_VFLIP;
    static constexpr int32_t LOADIMAGETRANSFORM_NONE = engine::ImageCache::LOADIMAGETRANSFORM_NONE;
    // The status the program ends with when start-up stops (the shell's own "start failed").
    static constexpr int32_t START_UP_FAILED_STATUS = 3;

    engine::ResourceHandler resources;
    engine::ImageCache images { [this](int id) { return getResourceByteArray(id); } };
    engine::text::LanguageTable texts { [this](const JavaPtr<java::lang::String>& name, int length) {
                                           return loadFileFromJar(name, length);
                                       },
        [this] { return resources.languages; } };
    engine::text::TextSplitter splitter { [this](int slot, unsigned short c) { return getCharWidth(slot, c); } };
    engine::text::Fonts fonts { images, [this](int id) { return getResourceShortArray(id); },
        [] { return PARAM_VZ_BASE_SCREEN_HEIGHT.load(); } };
    engine::menu::MenuEngine menus { [this] { return resources.menu_definitions; },
        [this](int textId) { return getString(textId); }, back_softkey_string, fwrd_softkey_string };
    engine::RecordStoreLayer recordStores { [this] { return recordstore_prefix; },
        [this](JavaPtr<java::lang::String> message, int flags) { debug(message, flags); } };
    engine::sound::SoundChannels sounds { [this](int id) { return getResourceByteArray(id); },
        [this] {
            return JavaPtr<javax::microedition::media::PlayerListener>(
                static_cast<javax::microedition::media::PlayerListener*>(this));
        } };
    // What start-up does with a bundle it cannot use: by default prints the message and ends the program with
    // START_UP_FAILED_STATUS; tests replace it before the canvas starts. The bundle check may call it from its
    // own thread at any point of the game.
    static void (*m_startUpFailed)(const std::string& message);
    // Set once the start's check has found every bundle file as it was built: a file refused after that went
    // bad while the game played, and its line does not claim that the application cannot start.
    std::atomic<bool> m_bundleFilesChecked { false };
    // The application's MIDlet, set by AppMidlet::setAppCanvas before the game thread starts.
    JavaPtr<AppMidlet, true> midlet;
    // Layout doubling of getParam; set once by the quiz's start-up update.
    std::atomic<bool> high_resolution { false };
    // Tilt input: the sensor connection and the newest roll and pitch (radians x 1024), written by the ticker.
    JavaPtr<javax::microedition::sensor::SensorConnection, true> tilt_connection;
    std::atomic<int32_t> tilt_roll { 0 };
    std::atomic<int32_t> tilt_pitch { 0 };

    // ---- Statics, engine half ----
    // Main loop and game states. The loader clears GAMESTATEFLAG_LOADING with a release; the loop reads with
    // acquire, so what the loader built is visible to the updates of the new state.
    static inline std::atomic<int32_t> game_state { 0 };
    static inline std::atomic<int32_t> previous_game_state { 0 };
    static inline std::atomic<int32_t> app_status { APPSTATUSFLAG_PAUSED };
    static inline platform::SharedRef<java::lang::Thread> main_thread;
    // Written before the game thread starts, then only by it.
    static inline long long last_fixed_update_time_ms = 0;
    static inline long long last_variable_update_time_ms = 0;
    static inline bool render_after_update = false;
    // A frame is due: an update has run since the last one, or the last one changed a picture (an animation
    // that steps with each frame, such as a screen wiping in, goes on at the frame rate).
    static inline bool redraw_pending = false;
    static inline std::atomic<int32_t> loading_progress { 0 };

    // Input: the event side (internal_*) is written by the event thread; the latched side is copied from it
    // once per update, with each pressed set taken and cleared in one step so no press is lost.
    static inline std::atomic<int32_t> keys_pressed { 0 };
    static inline std::atomic<int32_t> keys_repeated { 0 };
    static inline std::atomic<int32_t> internal_keys_pressed { 0 };
    static inline std::atomic<int32_t> internal_keys_repeated { 0 };
    static inline std::atomic<bool> pointer_pressed { false };
    static inline std::atomic<bool> pointer_repeated { false };
    static inline std::atomic<bool> internal_pointer_pressed { false };
    static inline std::atomic<bool> internal_pointer_repeated { false };
    // The last touch position in screen pixels, not latched. x and y travel as one value, so a reader never
    // pairs the x of one event with the y of another.
    struct alignas(8) PointerPosition { // 8-aligned, so the atomic pair is lock-free with every compiler
        int32_t x;
        int32_t y;
    };
    static inline std::atomic<PointerPosition> pointer_xy { PointerPosition { 0, 0 } };
    // A release that no update has seen yet, and where it happened. When the finger comes up and goes down
    // again between two updates (a late event loop or game thread delivers both at once), the next update
    // sees the release at its own position and the new touch is held back for the update after it, its
    // position kept in internal_held_touch_xy meanwhile. Guarded by internal_pointer_mutex with the other
    // event-side pointer statics.
    static inline bool internal_pointer_released = false;
    static inline PointerPosition internal_release_xy { 0, 0 };
    static inline bool internal_touch_held_back = false;
    static inline PointerPosition internal_held_touch_xy { 0, 0 };
    // How far up or down from where it went down the touch has been, over every position the event side saw
    // of it, its lift-off included (screen pixels): a flick and a lift between two updates still count. The
    // event side keeps the current touch's and, beside the release no update has seen yet, the released one's;
    // the latch hands the game logic the reach of the touch its update sees.
    static inline int32_t internal_touch_down_y = 0;
    static inline int32_t internal_touch_reach = 0;
    static inline int32_t internal_release_reach = 0;
    static inline std::atomic<int32_t> pointer_reach { 0 };
    static inline std::mutex internal_pointer_mutex;
    static inline std::atomic<int64_t> regions_pressed { 0 };
    static inline std::atomic<int64_t> regions_repeated { 0 };
    static inline std::atomic<int64_t> internal_regions_pressed { 0 };
    static inline std::atomic<int64_t> internal_regions_repeated { 0 };
    // The last eight key indices, four bits each, newest lowest; cleared by every change of state.
    static inline std::atomic<int32_t> internal_keypress_buffer { 0 };
    static inline std::atomic<int32_t> cheats_triggered { 0 };
    // Ten (mask, code) pairs, built at the first key press that enters the buffer; event thread only.
    static inline JavaPtr<JArray<int>, true> internal_cheat_codes;
    // (key code, key flag) pairs from the resource map; filled by the loader, read by the event thread.
    static inline platform::SharedRef<JArray<int>> internal_key_mappings;
    // Soft-key labels; a press of a soft key without one is dropped.
    static inline platform::SharedRef<java::lang::String> back_softkey_string;
    static inline platform::SharedRef<java::lang::String> fwrd_softkey_string;

    // The generator: only the low 48 bits are used. Stepped by the game and the loading thread alike.
    static inline std::atomic<int64_t> random_seed { 0 };
    static inline int32_t random_seed_high = 0;
    static inline int32_t random_seed_low = 0;

    // Device: the canvas size as last measured, and the device family.
    static inline std::atomic<int32_t> PARAM_VZ_BASE_SCREEN_WIDTH { 0 };
    static inline std::atomic<int32_t> PARAM_VZ_BASE_SCREEN_HEIGHT { 0 };
    static inline std::atomic<int32_t> DEVICE_FAMILY { DEVICE_IPOD_TOUCH };

    // Vibration end in clock ms (0: none); the loop stops a vibration that has run out.
    static inline std::atomic<long long> vibration_end_time { 0 };

    // The loop's clock: System::currentTimeMillis, replaced by tests before any thread starts.
    static long long (*m_clock)();
    // Every loading thread that may still run, so AppMidlet::destroyApp can wait for them all: a plain change
    // during a load lets a newer loader start (and even end) while an older one is still loading. Loads run
    // one at a time under m_loadingMutex; the list has its own lock.
    static inline std::vector<JavaPtr<java::lang::Thread, true>> m_loadingThreads;
    static inline std::mutex m_loadingThreadsLock;
    static inline std::mutex m_loadingMutex;
    // A hidden or paused game thread sleeps here until showNotify or stopMainThread wakes it, so a paused
    // application does not wake the processor to look whether it is shown again.
    static inline std::mutex m_restMutex;
    static inline std::condition_variable m_restChanged;
    static inline bool m_restWake = false;
    static void wakeFromRest();

    // ---- Creation and statics ----
    HookCanvas() = default;
    ~HookCanvas() override;
    HookCanvas* TOLVinvokeconstructor();
    // Field initial values of both halves, in declaration order.
    void TOLVinitconstructor();
    static void HookCanvas_globalStaticCreate();
    static void HookCanvas_globalStaticDestroy();

    // ---- Canvas callbacks ----
    void hideNotify() override; // the quiz's
    void keyPressed(int keyCode) override;
    void keyReleased(int keyCode) override;
    void paint(JavaPtr<javax::microedition::lcdui::Graphics> g) override;
    void pointerDragged(int x, int y) override;
    void pointerPressed(int x, int y) override;
    void pointerReleased(int x, int y) override;
    void showNotify() override; // the quiz's

    // ---- Engine: display ----
    virtual void syncPaint();
    virtual void updateScreenDimensions();

    // ---- Engine: record stores, resources, images, texts and fonts (joined with their services) ----
    // The forwarding to the components: app/engine/HookCanvasServices*.cpp.
    using ByteArray = JArray<signed char>;
    using StringArray = JArray<JavaPtr<java::lang::String>>;

    // Record stores: data index 0 is store 1, the only one the application uses.
    virtual bool setRecordStoreData(JavaPtr<ByteArray> data, int index);
    virtual bool setRecordStoreDataMult(JavaPtr<JArray<JavaPtr<ByteArray>>> records, int index);
    virtual JavaPtr<ByteArray> getRecordStoreData(int index);
    virtual JavaPtr<JArray<JavaPtr<ByteArray>>> getRecordStoreDataMult(int index);
    virtual void accessAllRecordStoresWrite();
    virtual bool accessRecordStoreWrite(int store);
    virtual JavaPtr<JArray<JavaPtr<ByteArray>>> accessRecordStoreRead(int store);

    // Resources. A map that is missing or damaged stops start-up (m_startUpFailed).
    virtual void initTolvane();
    virtual JavaPtr<java::io::DataInputStream> getFileFromJarAsDataInputStream(JavaPtr<java::lang::String> name);
    virtual JavaPtr<ByteArray> loadFileFromJar(JavaPtr<java::lang::String> name, int length);
    virtual void loadResourceBlock(int block);
    virtual void unloadResourceBlock(int block);
    virtual void unloadUnusedResourcePacks();
    virtual int getBlockOfResource(int id);
    virtual int getResID(JavaPtr<java::lang::String> name);
    virtual JavaPtr<java::lang::String> getResString(int id);
    virtual JavaPtr<ByteArray> getResourceByteArray(int id);
    virtual JavaPtr<JArray<unsigned short>> getResourceCharArray(int id);
    virtual JavaPtr<JArray<short>> getResourceShortArray(int id);
    virtual JavaPtr<JArray<int>> getResourceIntArray(int id);
    virtual JavaPtr<JArray<long long>> getResourceLongArray(int id);
    virtual JavaPtr<JArray<float>> getResourceFloatArray(int id);
    virtual JavaPtr<JArray<double>> getResourceDoubleArray(int id);
    int numLanguagesIncluded();

    // Images.
    virtual JavaPtr<ByteArray> pngCreateByteArray(int width, int height, JavaPtr<ByteArray> argb);
    virtual JavaPtr<ByteArray> pngCreateByteArray(
        int width, int height, int depth, JavaPtr<ByteArray> palette, JavaPtr<ByteArray> pixels, bool raw);
    virtual JavaPtr<javax::microedition::lcdui::Image> pngCreateImage(int width, int height, JavaPtr<ByteArray> argb);
    virtual JavaPtr<javax::microedition::lcdui::Image> pngCreateImage(
        int width, int height, int depth, JavaPtr<ByteArray> palette, JavaPtr<ByteArray> pixels, bool raw);
    virtual JavaPtr<ByteArray> decodeImage(JavaPtr<ByteArray> data, int offset, int width, int height);
    virtual JavaPtr<ByteArray> decodeImage(JavaPtr<ByteArray> data, int offset, int width, int height, int colours);
    virtual JavaPtr<javax::microedition::lcdui::Image> getImage(int id, int palette, int index);
    virtual JavaPtr<javax::microedition::lcdui::Image> getImage(int id, int palette, int palette2, int index);
    virtual JavaPtr<javax::microedition::lcdui::Image> getImage(int id);
    virtual int loadImageID(int id, int palette, int transforms, bool separateCells);
    virtual int loadImageID(int id, int palette, int palette2, int transforms, bool separateCells);
    virtual void drawImageID(JavaPtr<javax::microedition::lcdui::Graphics> g, int imageId, int cell, int transform,
        int x, int y, int anchor);
    virtual void drawImageIDNoTransform(
        JavaPtr<javax::microedition::lcdui::Graphics> g, int imageId, int cell, int x, int y, int anchor);
    virtual void unloadImageID(int imageId);
    virtual int getImageDimension(int imageId, int cell, int transform, int query);
    virtual void loadImage(
        int imageId, JavaPtr<ByteArray> argb, int width, int height, int transforms, bool separateCells);
    virtual void loadImage(int imageId, JavaPtr<ByteArray> indices, JavaPtr<ByteArray> palette, int width, int height,
        int transforms, bool separateCells);
    virtual void drawImageCell(
        JavaPtr<javax::microedition::lcdui::Graphics> g, int imageId, int cell, int transform, int x, int y);
    virtual JavaPtr<javax::microedition::lcdui::Image> createRGBImage(
        JavaPtr<JArray<int>> argb, int width, int height, bool processAlpha);
    virtual int currentImageTransforms(int imageId);
    static JavaPtr<javax::microedition::lcdui::Image> pngMakeMutable(JavaPtr<javax::microedition::lcdui::Image> image);
    static const uint32_t* pngCalcCrcTable();
    static int pngCalcCrc(JavaPtr<ByteArray> data, int end, int length);
    static int pngCalcAdler(JavaPtr<ByteArray> data, int end, int length, int blockSize);

    // Texts and fonts. getCharWidth and loadBitmapFont are the quiz's (its group below).
    virtual void loadLanguage(int language);
    virtual JavaPtr<java::lang::String> getStringFromENCString(JavaPtr<ByteArray> enc);
    virtual JavaPtr<ByteArray> getENCStringFromString(JavaPtr<java::lang::String> s);
    virtual JavaPtr<ByteArray> getENCString(int textId);
    virtual JavaPtr<java::lang::String> getString(int textId);
    virtual JavaPtr<StringArray> splitENCString(JavaPtr<ByteArray> enc, int font, int width);
    virtual JavaPtr<StringArray> splitString(JavaPtr<java::lang::String> text, int font, int width);
    virtual JavaPtr<ByteArray> insertENCStringIntoENCString(
        JavaPtr<ByteArray> enc, JavaPtr<java::lang::String> placeholder, JavaPtr<ByteArray> value);
    virtual JavaPtr<ByteArray> insertStringIntoENCString(
        JavaPtr<ByteArray> enc, JavaPtr<java::lang::String> placeholder, JavaPtr<java::lang::String> value);
    virtual JavaPtr<java::lang::String> insertENCStringIntoString(
        JavaPtr<java::lang::String> text, JavaPtr<java::lang::String> placeholder, JavaPtr<ByteArray> value);
    virtual int loadSystemFont(int face, int style, int size, int colour);
    virtual int _FuSeD_mThD_1_loadBitmapFont(int base, int imageArgument);
    virtual void unloadFont(int slot);
    virtual int getBitmapFontCharacterIndex(int slot, unsigned short c);
    virtual int getFontHeight(int slot);
    virtual int getMaxStringWidths(int slot, JavaPtr<StringArray> strings);
    virtual int getStringWidth(int slot, JavaPtr<java::lang::String> s);
    virtual int getCharsWidth(int slot, JavaPtr<JArray<unsigned short>> chars);
    virtual int _FuSeD_mThD_1_getCharWidth(int slot, unsigned short c);
    virtual void setFont(JavaPtr<javax::microedition::lcdui::Graphics> g, int slot);
    virtual void drawCharsOrString(JavaPtr<javax::microedition::lcdui::Graphics> g, JavaPtr<java::lang::String> s,
        JavaPtr<JArray<unsigned short>> chars, int offset, int length, int x, int y, int anchor, int advance);
    virtual void drawCharsExtended(JavaPtr<javax::microedition::lcdui::Graphics> g,
        JavaPtr<JArray<unsigned short>> chars, int offset, int length, int x, int y, int anchor, int advance);
    virtual void drawChars(JavaPtr<javax::microedition::lcdui::Graphics> g, JavaPtr<JArray<unsigned short>> chars,
        int x, int y, int anchor, int advance);
    virtual void drawString(JavaPtr<javax::microedition::lcdui::Graphics> g, JavaPtr<java::lang::String> s, int x,
        int y, int anchor, int advance);
    virtual void drawSplitString(JavaPtr<javax::microedition::lcdui::Graphics> g, JavaPtr<StringArray> lines, int x,
        int y, int anchor, int lineHeight);
    // The file name of a language: its id in the resource map.
    JavaPtr<java::lang::String> getLanguageIDString(int language);
    static JavaPtr<java::lang::String> insertString(
        JavaPtr<java::lang::String> text, JavaPtr<java::lang::String> placeholder, JavaPtr<java::lang::String> value);
    static JavaPtr<java::lang::String> insertStringIntoString(
        JavaPtr<java::lang::String> text, JavaPtr<java::lang::String> placeholder, JavaPtr<java::lang::String> value);
    static JavaPtr<java::lang::String> replaceHardSpaces(JavaPtr<java::lang::String> s);

    // ---- Engine: sound, vibration and backlight ----
    // playSound is the quiz's; it calls _FuSeD_mThD_1_playSound when the sound is to be heard.
    virtual void keepTheLightOn(long long time);
    virtual bool vibrate(int ms);
    virtual int loadSound(int id);
    virtual void unloadSound(int id);
    virtual void setVolume(int level);
    virtual void _FuSeD_mThD_1_playSound(int id, int priority, int loopCount);
    virtual void stopSound(int id);
    virtual void stopAllSounds();
    virtual bool resumeSound(int id);
    virtual void pauseSound(int id);
    virtual void beep();
    virtual int alreadyLoadedChannel(int id);
    virtual bool playResumeSound(int id, int priority, int loopCount, bool resume);
    virtual void stopSoundChannel(int channel);
    virtual void cleanUpPlayerFromChannel(int channel);
    void playerUpdate(JavaPtr<javax::microedition::media::Player, true> player, JavaPtr<java::lang::String, true> event,
        JavaPtr<java::lang::Object, true> eventData) override;
    virtual void createPlayerAndPrefetch(int channel);
    static bool isPrefetchedOrStarted(int state);

    // ---- Engine: core ----
    virtual void initInterrupts();
    virtual void initKeysAndTouch();
    virtual int findKeyBitflag(int keyCode);
    virtual void _FuSeD_mThD_1_startLoading();
    virtual void startMainThread();
    // Ends the loop after the pass in progress and, unless called on the game thread, waits for it, at most
    // m_threadsStopWaitMs: a game thread blocked in the system for good is left to the shell's tear-down.
    virtual void stopMainThread();
    void run() override;
    virtual void variableRateUpdate(long long elapsed);
    virtual void _FuSeD_mThD_1_fixedRateUpdate();
    virtual void changeGameStateTo(int state);
    virtual void sleep(int ms);
    // The rest of a pass that found the canvas hidden: until showNotify or stopMainThread, at most limitMs.
    virtual void restWhileHidden(int limitMs);
    virtual void _FuSeD_mThD_1_hideNotify();
    virtual void _FuSeD_mThD_1_showNotify();
    virtual void releaseAllKeys();
    virtual void quit();
    virtual void runOnce();
    virtual void keyAction(int flag, bool down);
    virtual void pointerAction(int x, int y, bool down);
    virtual int setTouchscreenRegion(int left, int top, int right, int bottom, int keyFlags);
    virtual void clearTouchscreenRegion(int index);
    virtual void debug(JavaPtr<java::lang::String, true> text, int flags);

    // ---- Engine: browser, soft keys, HTTP, menus (joined with their services) ----
    // Browser and HTTP: app/engine/HookCanvasHttp.cpp. The worker keeps its response; nothing here reads it.
    virtual bool launchWapBrowser(JavaPtr<java::lang::String> url);
    virtual void setSoftkeys(JavaPtr<java::lang::String> back, JavaPtr<java::lang::String> forward);
    virtual JavaPtr<java::lang::String> adjustGraphicalSoftkeyLabel(JavaPtr<java::lang::String> label, bool back);
    // Stops the current worker, then starts a new one for the request; a null body makes it a GET.
    virtual void openHttpConnectionByteArrayData(
        JavaPtr<java::lang::String> url, int kind, JavaPtr<JArray<signed char>> data);
    // The body is the low byte of each character of data.
    virtual void openHttpConnectionStringData(
        JavaPtr<java::lang::String> url, int kind, JavaPtr<java::lang::String> data);
    virtual void closeHttpConnection();
    virtual JavaPtr<java::lang::String> urlEncode(JavaPtr<java::lang::String> s);
    // The one HTTP worker in use, or null; stopped and released with the class's statics.
    static platform::SharedRef<VZHttpConnectionThread> conn_class;
    virtual void menuLoad(int menu, int mask, bool setLabels);
    virtual void menuLoad(int menu, int mask);
    virtual void menuBack();
    virtual int menuItemIndex(int menu, int item);
    virtual int menuItemIndex(int item);
    virtual void menuAdjustCurrentSelectedItem(int steps, int mask, bool wrap);
    virtual int menuGetSoftkeyIndex(bool forward);
    virtual void menuInjectItem(int menu, int position, JavaPtr<JArray<int>> item);
    virtual void menuRemoveItem(int menu, int position);
    virtual JavaPtr<JArray<int>> menuItemHeader(int textId);
    virtual JavaPtr<JArray<int>> menuItemText(int textId);
    virtual JavaPtr<JArray<int>> menuItemButton(int textId, int flags, int action);
    virtual JavaPtr<JArray<int>> menuItemSoftkey(int textId, bool forward, int action);

    // ---- Quiz half: the operations the engine calls ----
    virtual void loadSounds();
    virtual void unloadSounds();
    virtual void startLoading();
    virtual void fixedRateUpdate();
    virtual void render(JavaPtr<javax::microedition::lcdui::Graphics> g);
    // Fused with the engine's _FuSeD_mThD_1_ bodies; the line breaker measures with getCharWidth.
    virtual int loadBitmapFont(int base, int imageArgument);
    virtual int getCharWidth(int slot, unsigned short c);

    // ---- Quiz: model ----
    // Topics and question databases, the question cycle, scores and levels, the progress record, the sound set
    // and the game resets (app/quiz/Quiz*.cpp). Everything here runs on the game thread inside the fixed
    // update, except what the main menu's first load runs on the loading thread (loadSavedData, loadSounds)
    // before the menu's updates start.
    using QuizStrings = JArray<JavaPtr<java::lang::String, true>>;
    using QuizStringRows = JArray<JavaPtr<QuizStrings, true>>;
    using QuizFlags = JArray<bool>;
    using QuizFlagRows = JArray<JavaPtr<QuizFlags, true>>;

    static constexpr int32_t REPEAT_FILM_ARRAY_LENGTH = 125;
    static constexpr int32_t VERSION_NUMBER = 10;
    static constexpr int32_t QUESTION_TIMER_MAX_MS = 10000;
    static constexpr int32_t QUESTION_SLIDE_UPDATES = 20;
    static constexpr int32_t TEST_CATEGORY = 14;
    static constexpr int32_t NUMBER_OF_CATEGORY_SCORES = 15;
    static constexpr int32_t OPTION_VOLUME_LOW = 0;
    static constexpr int32_t OPTION_SOUND_OFF = 3;
    static constexpr int32_t OPTION_TIMER_ON = 4;
    static constexpr int32_t OPTION_TIMER_OFF = 5;
    static constexpr int32_t NUMBER_OF_OPTIONS = 6;
    // The sound set, in the order loadSounds loads it (RESID_QUESTION1..4 are 303..306).
    static constexpr int32_t RESID_SOUND_ALMOST_OUT_OF_TIME = 292;
    static constexpr int32_t RESID_CONFIRM_SCREEN = 293;
    static constexpr int32_t RESID_CORRECT = 294;
    static constexpr int32_t RESID_CORRECT_PLUS_HINT_OR_SKIP = 295;
    static constexpr int32_t RESID_DEMOTED = 296;
    static constexpr int32_t RESID_GAME_OVER_WIN = 297;
    static constexpr int32_t RESID_GAME_OVER_LOSE = 298;
    static constexpr int32_t RESID_INCORRECT = 299;
    static constexpr int32_t RESID_PLAY_A_HINT = 300;
    static constexpr int32_t RESID_PLAY_A_SKIP = 301;
    static constexpr int32_t RESID_PROMOTED = 302;
    static constexpr int32_t RESID_QUESTION1 = 303;
    static constexpr int32_t RESID_QUESTION_BOX_SLIDE = 307;
    static constexpr int32_t RESID_TRANSITION_SHOOSH = 308;
    static constexpr int32_t RESID_STARS1 = 309;
    static constexpr int32_t RESID_STARS2 = 310;
    static constexpr int32_t RESID_CLICK_ON_BACKGROUND = 311;
    static constexpr int32_t RESID_CLICK_ON_BUTTON = 312;

    // The question on screen: texts [0] question, [1]..[3] answers in button order, [4] explanation.
    JavaPtr<QuizStrings> question_texts;
    int32_t correct_slot = 0;
    JavaPtr<QuizStrings> question_lines;
    JavaPtr<QuizStringRows> answer_lines;
    JavaPtr<QuizFlags> ghosted;
    int32_t chosen_answer = 0;
    bool last_answer_correct = false;
    bool hint_used = false;
    bool hint_earned_flash = false;
    bool skip_earned_flash = false;
    // The question being replaced, drawn while the new one slides in.
    JavaPtr<QuizStrings> previous_question_lines;
    JavaPtr<QuizStringRows> previous_answer_lines;
    JavaPtr<QuizFlags> previous_ghosted;
    // The kept Test question; it shares its arrays with the question on screen during a Test.
    JavaPtr<QuizStrings> kept_question_texts;
    JavaPtr<QuizStrings> kept_question_lines;
    int32_t kept_correct_slot = 0;
    JavaPtr<QuizStringRows> kept_answer_lines;
    JavaPtr<QuizFlags> kept_ghosted;
    int32_t kept_question_index = 0;
    int32_t time_left_ms = 0;
    bool low_time_warned = false;
    // Updates left of the answer pause or of the slide; 0 while waiting for an answer.
    int32_t question_countdown = 0;
    bool slide_active = false;
    // The Test question on screen has been answered or timed out and counted; a save then keeps no question,
    // so a resumed Test never asks it again.
    bool question_counted = false;
    int32_t question_sound_index = 0;
    // Font slot the question texts are split with; set by the main menu's first load.
    int32_t main_font = 0;

    // The loaded question database (the whole file) and its index.
    JavaPtr<JArray<signed char>> question_db;
    int32_t question_db_pos = 0;
    int32_t question_db_count = 0;
    int32_t question_count = 0;
    JavaPtr<JArray<int>> question_offsets;
    bool question_db_loaded = false;
    JavaPtr<JArray<short>> recent_questions = new JArray<short>(REPEAT_FILM_ARRAY_LENGTH);
    int32_t recent_questions_pos = 0;

    // Counters of the Test and of Practice.
    int32_t level = 0;
    int32_t level_score = 0;
    int32_t level_answered = 0;
    int32_t hints = 0;
    int32_t skips = 0;
    int32_t streak = 0;
    int32_t test_correct = 0;
    int32_t test_wrong = 0;
    int32_t practice_correct_current = 0;
    int32_t practice_correct_total = 0;
    int32_t practice_wrong = 0;
    int32_t answered_in_db = 0;
    bool no_test_in_progress = true;
    // Saved settings: 0..2 volume 30/70/100 %, 3 sound off, 4 timer on, 5 timer off.
    JavaPtr<QuizFlags> options = new QuizFlags(NUMBER_OF_OPTIONS);
    // Written by the loads and by pause and resume, read by the settings screen.
    std::atomic<bool> sounds_loaded { false };

    // Category numbers: 0..13 Practice in the order of "topics.dat", 14 the Test; -1 none.
    static inline int32_t current_category = -1;
    static inline int32_t current_subsection = -1;
    static inline int32_t want_category_to_be = -1;
    static inline int32_t want_subsection_to_be = -1;
    static inline int32_t currently_loaded_category = -1;
    static inline int32_t currently_loaded_subsection = -1;
    static inline bool current_mode_practice = false;
    static inline bool want_practice_mode = false;
    // Number of the current question in its database.
    static inline int32_t film_id = 0;
    // The Test pool, read once by the main menu's first load.
    static inline JavaPtr<JArray<signed char>> shuffle_db_preloaded;
    static inline JavaPtr<JArray<int>> category_scores;
    static inline JavaPtr<JArray<int>> category_questions_asked;
    static inline JavaPtr<QuizFlags> category_completed;
    // From "topics.dat": 14 names, 14 rows of subsection names, 14 rows of finished flags.
    static inline JavaPtr<QuizStrings> categoryStrings;
    static inline JavaPtr<QuizStringRows> subsectionStrings;
    static inline JavaPtr<QuizFlagRows> practicedDBs;
    // Per level, the level score to exceed to go up; its length is the number of levels.
    static inline JavaPtr<JArray<int>> levelThresholds;

    // Statics of the model, created and released with the class's statics.
    static void quizModelStaticCreate();
    static void quizModelStaticDestroy();

    // Reads "topics.dat"; entries a damaged file leaves out become empty names and rows.
    virtual void loadTopics();
    // Loads the wanted database; false (logged) when it holds no usable question.
    virtual bool loadDatabase();
    virtual int criticshortRead();
    virtual JavaPtr<java::lang::String> criticnameRead();
    virtual JavaPtr<java::lang::String> criticnameReadQuestion();
    // The next question's five texts in file order; null when the wanted database has no usable question.
    virtual JavaPtr<QuizStrings> criticQuestionPlease(int unused);
    // Makes a question current (fresh) or restores the kept Test question; false when there is no question,
    // and then the question screen must not be entered.
    virtual bool getQuestion(bool fresh);
    // The question screen's tick (game state 2): timer, touch, answer pause, slide.
    virtual void questionTick();

    virtual void resetScores(int c);
    virtual int getRanking();
    // The thresholds table, or a fixed default when the resource was missing.
    JavaPtr<JArray<int>> rankThresholds();
    // Applies the answer in button i (0..2) to the counters, plays its sound, starts the answer pause and
    // saves; true when it was right. The caller shows the sparks.
    virtual bool applyAnswer(int i);
    // HINT and SKIP of the question screen; each does nothing (false) outside a Test or without one left.
    virtual bool useHint();
    virtual bool useSkip();

    virtual void writeArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<QuizFlags> a);
    virtual JavaPtr<QuizFlags> readBooleanArray(JavaPtr<java::io::DataInputStream> in);
    virtual void writeArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<JArray<int>> a);
    virtual JavaPtr<JArray<int>> readIntArray(JavaPtr<java::io::DataInputStream> in);
    virtual void writeArrayArray(JavaPtr<java::io::DataOutputStream> out, JavaPtr<QuizFlagRows> a);
    virtual JavaPtr<QuizFlagRows> readBoolBoolArray(JavaPtr<java::io::DataInputStream> in);
    virtual void saveData();
    virtual void loadSavedData();

    virtual void startGame();
    virtual void resetGame(bool firstRun);

    // Plays through the engine unless the id is -1 or the sound is switched off.
    virtual void playSound(int id, int priority, int loopCount);
    // The screens' fade (app/quiz/QuizFades.cpp), which the question cycle calls.
    virtual void startFade(int direction, int target);

    // ---- Quiz: question screen and particles ----
    // render composes every frame in offscreen_image, which is never cleared (a fade reveals the new screen
    // over the old one), blits it onto the screen and draws the sparks on top. The slots and arrays below are
    // filled by the state loads on the loading thread and read by the game thread once the load's flag has
    // cleared; the sparks' sprites (twinkle_ids) are also read while a load runs, so they are published whole.
    static constexpr int32_t TWINKLE_WHITE = 0;
    static constexpr int32_t TWINKLE_GREEN = 1;
    static constexpr int32_t TWINKLE_RED = 2;
    static constexpr int32_t TWINKLE_YELLOW = 3;
    static constexpr int32_t TWINKLE_BLUE = 4;
    static constexpr int32_t TWINKLE_COLOURS = 5;
    static constexpr int32_t TWINKLE_FRAMES = 4;
    static constexpr int32_t MAX_PARTICLES = 16;
    static constexpr int32_t PARTICLE_INTS = 8;
    // Bottom bar of the question screen (game_buttons entries; BUTTON_MENU is also other screens' back button).
    static constexpr int32_t BUTTON_HINT = 0;
    static constexpr int32_t BUTTON_SKIP = 1;
    static constexpr int32_t BUTTON_INFO = 2;
    static constexpr int32_t BUTTON_MENU = 3;
    static constexpr int32_t BUTTON_MENU_ALT = 4;
    // Items of the main menu.
    static constexpr int32_t BUTTON_CONTINUE = 0;
    static constexpr int32_t BUTTON_NEW_GAME = 1;
    static constexpr int32_t BUTTON_PRACTICE_GAME = 2;
    static constexpr int32_t BUTTON_STATS = 3;
    // Button menus built by setupMenu.
    static constexpr int32_t MENU_MAIN = 1;
    static constexpr int32_t MENU_CONFIRM = 5;
    static constexpr int32_t TIMER_DOT_TOP = 108;

    // The frame and the two font slots (main_font is the model's).
    JavaPtr<javax::microedition::lcdui::Image> offscreen_image;
    JavaPtr<javax::microedition::lcdui::Graphics> offscreen_graphics;
    int32_t numbers_font = 0;
    // Image slots of the question screen: GAME_BG_0..4; GENERIC_0 and GENERIC_0_LEVEL; BUTTON_HINT, _SKIP,
    // _INFO, _MENU, _MENU_ALT; ICON_NUMBER_0..9; and single roles, each slot named as its role.
    JavaPtr<JArray<int>> game_segments;
    JavaPtr<JArray<int>> generic_badges;
    JavaPtr<JArray<int>> game_buttons;
    JavaPtr<JArray<int>> number_icons;
    int32_t answer_button_normal = 0;
    int32_t answer_button_click = 0;
    int32_t answer_button_correct = 0;
    int32_t answer_button_wrong = 0;
    int32_t answer_button_ghosted = 0;
    int32_t timer_dot = 0;
    int32_t icon_number_flash = 0;
    int32_t game_infobox = 0;
    int32_t web_base_strip = 0;
    int32_t web_base_back_icon_click = 0;
    // Size of ANSWER_BUTTON_CLICK: the answers' and the menus' touch area.
    int32_t answer_button_width = 0;
    int32_t answer_button_height = 0;
    // Twelve (x, y) dot positions of the answer timer, a ring with dot 11 at the top.
    JavaPtr<JArray<int>> timer_dot_positions = newTimerDotPositions();
    static JavaPtr<JArray<int>> newTimerDotPositions();
    // The explanation split to the information box's width (by the box's load).
    JavaPtr<StringArray> info_lines;

    // The button menu last built (main menu or confirmation): per item its touch image, corner and label.
    int32_t menu_id = 0;
    JavaPtr<JArray<int>> menu_item_images;
    JavaPtr<JArray<int>> menu_item_x;
    JavaPtr<JArray<int>> menu_item_y;
    JavaPtr<StringArray> menu_item_texts;

    // Touch: a touch went down on this screen and is not yet released (every fade clears it); the tick has
    // acted on the press; the colour of this update's sparks (-1 none).
    bool finger_down = false;
    bool press_consumed = false;
    int32_t sparkle_type = -1;
    // Taps wait for the screen a fade leads to: screen_drawn falls with every fade and rises at the end of the
    // first frame that showed the new screen whole (frame_whole: no segment held back or part-wiped). A touch
    // that starts before is ignored until it ends.
    bool screen_drawn = true;
    bool frame_whole = true;
    bool touch_ignored = false;
    // Ends the frame: whether it showed the screen of `state` whole.
    void noteFrameDrawn(int state);
    // The tick logic's memory of a touch in progress, cleared (resume starts with no finger down).
    void forgetTouch();

    // The spark pool: 16 particles of 8 ints (status and age, colour and frame, acceleration, velocity,
    // position; 16.16 fixed point). Game thread only.
    static inline int32_t particles[MAX_PARTICLES * PARTICLE_INTS] {};
    // Sprite slots [colour][frame]; the main menu's first load stores it once every slot is in.
    using TwinkleRows = JArray<JavaPtr<JArray<int>, true>>;
    static inline platform::SharedRef<TwinkleRows> twinkle_ids;

    virtual bool pointerOverArea(int x, int y, int w, int h);
    virtual bool pointerOverImage(int imageSlot, int x, int y);
    virtual void setupMenu(int menuId);
    virtual void drawMenu(JavaPtr<javax::microedition::lcdui::Graphics> g);
    virtual void handleInput();
    virtual void onFingerDown();
    virtual void onFingerUp();
    // Question-screen geometry: answer button i's top edge, bottom button i's left edge, and whether the
    // pointer is over answer i (not when a hint removed it) or bottom button i.
    int answerButtonY(int i);
    int bottomButtonX(int i);
    bool pointerOverAnswer(int i);
    bool pointerOverBottomButton(int i);
    // The question screen (state 2) or, with the explanation box over it, state 11.
    void drawQuestionScreen(bool infoBox);
    virtual void reset_particles();
    virtual int count_particles();
    virtual void particle_shower(int x, int y, int colour, int count);
    virtual void tick_particles();
    virtual void render_particles(JavaPtr<javax::microedition::lcdui::Graphics> g);

    // ---- Quiz: states, loading, menus and lists ----
    // The game states and their tick logic, start-up, the per-state loads, the Practice lists, every screen
    // but the question screen, the fades and the image roles (app/quiz/QuizStates.cpp, QuizStartUp.cpp,
    // QuizLoading.cpp, QuizLists.cpp, QuizScreens.cpp, QuizFades.cpp, QuizImageRoles.cpp). render draws the
    // loading picture with drawLoadingPicture and the screens of states 1, 3-7, 9, 12 and 13 with
    // drawMenuScreens; both draw into offscreen_graphics only.
    static constexpr int32_t GAMESTATE_MAIN_MENU = 1;
    static constexpr int32_t GAMESTATE_GAME_RUNNING = 2;
    static constexpr int32_t GAMESTATE_ABOUT = 3;
    static constexpr int32_t GAMESTATE_STATS = 4;
    static constexpr int32_t GAMESTATE_CONFIRM = 5;
    static constexpr int32_t GAMESTATE_PROMOTED = 6;
    static constexpr int32_t GAMESTATE_DEMOTED = 7;
    static constexpr int32_t GAMESTATE_COMPLETE = 9;
    static constexpr int32_t GAMESTATE_SETTINGS = 10;
    static constexpr int32_t GAMESTATE_INFOLINK = 11;
    static constexpr int32_t GAMESTATE_CHOOSE_CATEGORY = 12;
    static constexpr int32_t GAMESTATE_CHOOSE_SUBSECTION = 13;
    static constexpr int32_t GAMESTATE_COMPLETE_AND_ALL_DONE = 14;
    static constexpr int32_t FADE_IN = 1;
    static constexpr int32_t FADE_OUT = -1;
    static constexpr int32_t RESID_LEVEL_THRESHOLDS = 0;
    static constexpr int32_t RESID_MENU_BG_TRANS = 43;
    static constexpr int32_t RESID_ABOUT_BG_TRANS = 51;
    static constexpr int32_t RESID_STATS_BG_TRANS = 59;
    static constexpr int32_t RESID_CONFIRM_BG_TRANS = 68;
    static constexpr int32_t RESID_GAME_BG_TRANS = 76;
    static constexpr int32_t NUMBER_OF_RANK_PICTURES = 29;
    // A slot that holds no picture: drawing it draws nothing (the last level has no rank picture).
    static constexpr int32_t NO_IMAGE = -1;

    // Image roles: each holds the resource id of one picture at the screen's resolution (setupImageResource).
    // TWINKLE: 20 entries, frame f and colour c at TWINKLE + 5f + c.
    enum ImageRole : int32_t {
        TWINKLE = 0,
        MAIN_FONT = TWINKLE + TWINKLE_COLOURS * TWINKLE_FRAMES,
        NUMBERS_FONT,
        MENU_BG_0,
        MENU_BG_1,
        MENU_BG_2,
        MENU_BG_3,
        THREE_BOXES_0,
        THREE_BOXES_1,
        THREE_BOXES_2,
        THREE_BOXES_3,
        ONE_BOX_ON,
        ONE_BOX_OFF,
        PRACTICE_MENU_HEADER,
        PRACTICE_MENU_FOOTER,
        PRACTICE_MENU_BACK_OFF,
        PRACTICE_MENU_BACK_ON,
        CHOOSER_BG_2,
        ABOUT_BG_0,
        ABOUT_BG_1,
        ABOUT_BG_2,
        ABOUT_BG_3,
        ABOUT_BG_4,
        ABOUT_BG_5,
        STATS_BG_0,
        STATS_BG_1,
        STATS_BG_2,
        STATS_BG_3,
        STATS_BG_4,
        STATS_BG_5,
        STATS_BOX_OVERLAY,
        STATS_STAR_BRONZE,
        STATS_STAR_SILVER,
        STATS_STAR_GOLD,
        CONFIRM_BG_0,
        CONFIRM_BG_1,
        CONFIRM_BG_2,
        CONFIRM_BG_3,
        CONFIRM_BG_4,
        ICON_ABOUT,
        ICON_CLICK_ABOUT,
        GAME_BG_0,
        GAME_BG_1,
        GAME_BG_2,
        GAME_BG_3,
        GAME_BG_4,
        GAME_INFOBOX,
        ANSWER_BUTTON_NORMAL,
        ANSWER_BUTTON_CLICK,
        ANSWER_BUTTON_CORRECT,
        ANSWER_BUTTON_WRONG,
        ANSWER_BUTTON_GHOSTED,
        WIDE_BUTTON_NORMAL,
        WIDE_BUTTON_CLICK,
        ROLE_BUTTON_HINT,
        ROLE_BUTTON_SKIP,
        ROLE_BUTTON_INFO,
        ROLE_BUTTON_MENU,
        ROLE_BUTTON_MENU_ALT,
        TIMER_DOT,
        ICON_NUMBER_0,
        ICON_NUMBER_FLASH = ICON_NUMBER_0 + 10,
        WEB_BASE_BACK_ICON_CLICK,
        WEB_BASE_STRIP,
        COMPLETE_BG,
        COMPLETE_BG_PRACTICE,
        DEMOTED_BG,
        PROMOTED_BG,
        RANKING_BUTTON_NORMAL,
        RANKING_BUTTON_CLICK,
        RANKING_BUTTON_MENU_CLICK,
        UNITS_BUTTON_NORMAL,
        UNITS_BUTTON_CLICK,
        BIG_STAR_BRONZE,
        BIG_STAR_SILVER,
        BIG_STAR_GOLD,
        IMAGE_ROLE_COUNT
    };
    int32_t image_roles[IMAGE_ROLE_COUNT] = {};
    // RANKING_1..29 in entries 0..28; entry 29 (the last level) RANKING_30, in ids of its own.
    JavaPtr<JArray<int>> rank_image_resources;
    // GENERIC_0 (Practice badge), GENERIC_0_LEVEL (Test badge).
    JavaPtr<JArray<int>> generic_badge_resources;
    virtual void setupImageResource();
    virtual int howManyBoxes(int category);

    // Per-screen timing and the start-up pictures.
    long long finger_held_ms = 0;
    long long next_stars1_ms = 0;
    long long next_stars2_ms = 0;
    int32_t state_time_ms = 0;
    int32_t rank_button_delay = 0;
    JavaPtr<java::lang::String> image_suffix;
    JavaPtr<javax::microedition::lcdui::Image> splash_image;
    JavaPtr<JArray<JavaPtr<javax::microedition::lcdui::Image>>> loading_frames;
    int32_t loading_frame_counter = 0;
    // True from start-up until the main menu's first load ends; written by the loader, read by the frames.
    std::atomic<bool> showing_splash { true };

    // Fades: the running script, its step, and how far each segment has wiped in (256 = whole).
    bool fade_active = false;
    JavaPtr<ByteArray> fade_pattern;
    int32_t fade_step = 0;
    int32_t fade_step_ms = 0;
    int32_t fade_target = 0;
    JavaPtr<JArray<int>> segment_reveal = new JArray<int>(8);
    JavaPtr<ByteArray> menu_fade_pattern;
    JavaPtr<ByteArray> about_fade_pattern;
    JavaPtr<ByteArray> stats_fade_pattern;
    JavaPtr<ByteArray> confirm_fade_pattern;
    JavaPtr<ByteArray> game_fade_pattern;

    // Image slots of the other screens, filled by start-up and the loads.
    JavaPtr<JArray<int>> menu_segments;
    JavaPtr<JArray<int>> about_segments;
    JavaPtr<JArray<int>> stats_segments;
    JavaPtr<JArray<int>> confirm_segments;
    JavaPtr<JArray<int>> chooser_segments;
    int32_t stats_overlay = NO_IMAGE;
    JavaPtr<JArray<int>> stats_stars;
    JavaPtr<JArray<int>> big_stars;
    JavaPtr<JArray<int>> three_boxes;
    int32_t one_box_on = NO_IMAGE;
    int32_t one_box_off = NO_IMAGE;
    // Per level, its rank picture.
    JavaPtr<JArray<int>> rank_images;
    int32_t wide_button_normal = NO_IMAGE;
    int32_t wide_button_click = NO_IMAGE;
    int32_t wide_button_width = 0;
    int32_t wide_button_height = 0;
    int32_t icon_about = NO_IMAGE;
    int32_t icon_click_about = NO_IMAGE;
    int32_t promoted_bg = NO_IMAGE;
    int32_t demoted_bg = NO_IMAGE;
    int32_t complete_bg = NO_IMAGE;
    int32_t complete_bg_practice = NO_IMAGE;
    int32_t ranking_button_normal = NO_IMAGE;
    int32_t ranking_button_click = NO_IMAGE;
    int32_t ranking_button_menu_click = NO_IMAGE;
    int32_t units_button_normal = NO_IMAGE;
    int32_t units_button_click = NO_IMAGE;

    // Practice lists: the row tapped at the last release and the row under the finger (-1 none); the touch
    // lasted long enough to select; the back button held, and drawn held; the touch went down on the back
    // button, so it belongs to that button and selects no row.
    int32_t pressed_row = -1;
    int32_t chosen_row = -1;
    bool row_press_drawn = false;
    bool long_press = false;
    bool back_pressed = false;
    bool back_press_drawn = false;
    bool back_touch = false;
    static inline JavaPtr<java::lang::String> version_string;
    static inline int32_t little_starwidth = 0;
    static inline JavaPtr<JArray<int>> practice_menu_extra_borders;
    static inline int32_t practice_menu_back_normal = NO_IMAGE;
    static inline int32_t practice_menu_back_click = NO_IMAGE;
    static inline JavaPtr<JArray<int>> boxesToShow;
    static inline int32_t scrolly_menu_yoffset = 0;
    static inline int32_t weight_decay = 0;
    static inline int32_t msfy = 0;
    static inline bool was_dragging = false;
    static inline int32_t scroller_items_in_menu = 0;
    static inline int32_t scroller_buttonClickWidth = 0;
    static inline int32_t scroller_buttonClickHeight = 0;
    static inline int32_t scroller_text_yoffset = 0;
    static inline int32_t scroller_menu_drag_distance = 0;
    static inline bool scroller_static_menus = false;
    static inline JavaPtr<JArray<JavaPtr<StringArray, true>>> scroller_category_list;

    // Start-up, run whole in the first update; the tick logic of the other states.
    virtual void initQuiz();
    // Start-up's pictures: one opened by file name, null (start-up stopped) when it does not decode; and every
    // picture resource of this resolution decoded once, false (start-up stopped) at the first that does not.
    JavaPtr<javax::microedition::lcdui::Image> startUpPicture(const std::string& name);
    bool startUpPicturesDecode();
    // The check of every bundle file against the builder's table, then of every picture, on a thread of its
    // own started once the resource map and pack are in (on the caller's thread if none can be started);
    // damage stops the program through m_startUpFailed wherever the game then is.
    void startBundleCheck();
    void checkBundle();
    virtual void mainMenuTick();
    virtual void confirmTick();
    virtual void infoScreenTick(int state);
    // The back-to-menu button of the about, statistics, completion and settings screens: the button itself,
    // where a release acts and where it is drawn lit.
    bool pointerOverMenuButton();
    virtual void infoBoxTick();
    virtual void listTick(int state);
    // The lists' footer button: BACK on a subsection list, MENU on the category list.
    bool pointerOverListBack();
    // For the trace: once a list rests after a touch, its rows, its first row's top and its last row's bottom.
    void traceRest(int state, int offsetBefore);
    // The list fields back to a fresh list: top, nothing lit, back button up.
    virtual void resetListFields();
    // Sparks at the held finger and the star sounds, after every state step but 0, 12 and 13.
    virtual void fingerSparks();
    // The main menu's first load; the rows of the two lists.
    virtual void firstLoad();
    virtual void setupList(int state);
    // MENU_BG_0, MENU_BG_1, CHOOSER_BG_2 and MENU_BG_3: the lists' segments, also the settings screen's.
    JavaPtr<JArray<int>> loadChooserSegments();
    // A role loaded into a slot; the same unless the slot holds a picture already; a run of roles.
    int loadRole(int role, bool separateCells = false);
    int loadRoleOnce(int slot, int role, bool separateCells = false);
    JavaPtr<JArray<int>> loadRoles(int firstRole, int count, bool separateCells = false);

    virtual void fadeTick();
    virtual bool drawFadingSegment(JavaPtr<javax::microedition::lcdui::Graphics> g, JavaPtr<JArray<int>> images,
        int index, int x, int y, bool resetClip);
    virtual void overlayText();
    virtual void drawLoadingPicture();
    virtual void drawMenuScreens(int state);
    virtual void drawMainMenu();
    virtual void drawAboutOrStats(bool stats);
    virtual void drawConfirm();
    virtual void drawRankScreen(bool promoted);
    virtual void drawComplete();
    virtual void drawList(int state);
    void clipReset(JavaPtr<javax::microedition::lcdui::Graphics> g);
    // Statics of the screens, created and released with the class's statics.
    static void quizScreensStaticCreate();
    static void quizScreensStaticDestroy();
    // The state the trace last reported.
    int32_t m_tracedState = -1;
    // Updates without a finger for which a Practice list has not moved; at two the trace says where it rests.
    int32_t m_listStillUpdates = 0;

    // Settings (state 10): per button its image slot and (x, y); 0..2 volume 30/70/100 %, 3 sound off, 4 timer
    // on, 5 timer off. Filled by the state's load.
    static constexpr int32_t SETTINGS_BUTTON_COUNT = 6;
    JavaPtr<JArray<int>> settings_buttons;
    JavaPtr<JArray<int>> settings_button_positions;
    int32_t settings_footer = NO_IMAGE;
    virtual void setupSettings();
    // The settings button under the pointer, -1 none.
    int settingsButtonUnder();
    virtual void chooseSetting(int i);
    virtual void drawSettings();
    // Hands the chosen volume option to the sound engine; with none chosen (sound off) the level stays.
    void applyVolumeOption();

    // ---- Quiz half, last group: platform operations built by the engine ----
    virtual int getParam(int value);
    virtual int getPos(int value);
    // The tilt sensor's deliveries, on the ticker thread: the newest roll and pitch go to tilt_roll/tilt_pitch.
    void dataReceived(JavaPtr<javax::microedition::sensor::SensorConnection, true> sensor,
        JavaPtr<JArray<JavaPtr<javax::microedition::sensor::Data, true>>, true> data, bool isDataLost) override;
    // Subscribes the canvas to the tilt sensor (every 50 ms); without a sensor the tilt stays 0.
    virtual void prepForSteering();
    virtual void iPhoneTransition();
    virtual void iPhoneTransitionSetup();
    virtual void iPhoneTextOverlayStart();
    virtual void iPhoneTextOverlayStop();
    virtual void iPhoneGetDeviceDetails();

    // ---- Fixed-point maths and the generator (static, no side effects but the seed) ----
    static int iToF(int a);
    static int FToi(int a);
    static int FToiNearest(int a);
    static int Fmul(int a, int b);
    static long long FmulToLong(int a, int b);
    static int Fdiv(int a, int b);
    static int max(int a, int b);
    static int min(int a, int b);
    static int abs(int a);
    static int sqrt(int a);
    static int cbrt(int a);
    static int Fsqrt(int a);
    static int Fcbrt(int a);
    static int Fsin(int a);
    static int Fcos(int a);
    static int sin(int degrees);
    static int cos(int degrees);
    static int FradToFDeg(int r);
    static int FdegToFRad(int d);
    static int idegToFRad(int d);
    static int FradToiDeg(int r);
    static int FsinFromiDeg(int d);
    static int FcosFromiDeg(int d);
    static int FsinFromFDeg(int d);
    static int FcosFromFDeg(int d);
    static int vectorToFRad(int x, int y);
    static int vectorToFDeg(int x, int y);
    static int vectorToiDeg(int x, int y);
    static void setRandomNumberSeed(long long seed);
    static int random(int n);
    static void randomAddToIntSeed(int a);
    static short readShortFromByteArray(JavaPtr<JArray<signed char>, true> b, int i);
    static int readIntFromByteArray(JavaPtr<JArray<signed char>, true> b, int i);
    static long long readLongFromByteArray(JavaPtr<JArray<signed char>, true> b, int i);
    static int writeIntToByteArray(JavaPtr<JArray<signed char>, true> b, int i, int v);

    // ---- Engine helpers of our own ----
    static long long currentTime() { return m_clock(); }
    // Waits for every loading thread but the calling one, including any started while it waits, until the
    // given time at the latest; true when none runs any more.
    static bool joinLoadingThread(
        std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());
    // How long the end of the application waits for its game and loading threads: less than the shell's stop
    // waits in all, so the shell's tear-down still has time to say what it left behind. Tests shorten it.
    static inline std::atomic<int> m_threadsStopWaitMs { 2000 };
    // Starts a thread that tear-down waits for and that simulated time waits for (it carries a hold, which
    // its run ends). One the system refuses ends the program.
    static void startLoadingThread(const JavaPtr<java::lang::Thread, true>& thread);
    // Sets the pause flags unless the application is paused already; true when this call paused it. Two
    // threads pausing at once (the event thread and the loop) so stop the sounds only once.
    static bool enterPause();
    // Unsubscribes from the tilt sensor: the connection holds the canvas as its listener, and the canvas the
    // connection, so the two would keep each other alive past the end.
    void endSteering();

    // Copies the event side of the input into the latched side; runs right before each fixed update.
    void latchInputs();

private:
    void latchPointer();
    void storePointerPosition(PointerPosition p);
    void reachTo(int y);
    void enterCheatBuffer(int flag);
};
