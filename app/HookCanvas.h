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
//     quiz; until it exists, by app/engine/QuizStandIn.cpp); the quiz adds its own members there;
//   - tilt input: the tilt fields; the sensor listener base and dataReceived join with the tilt feed.
//
// Threads: the game thread runs every update and frame; one loading thread at a time runs startLoading; the
// platform's event thread records input; the ticker delivers sensor data. Everything those threads share
// here is atomic or behind a locked holder; the latched input is copied once per update.
#include "engine/BuildParameters.h"
#include "java/lang/Runnable.h"
#include "java/lang/Thread.h"
#include "javax/microedition/lcdui/game/GameCanvas.h"
#include "javax/microedition/media/PlayerListener.h"
#include "platform/SharedRef.h"
#include <atomic>
#include <cstdint>
#include <mutex>

class AppMidlet;

namespace javax::microedition::lcdui {
class Graphics;
}
namespace javax::microedition::media {
class Player;
}
namespace javax::microedition::sensor {
class SensorConnection;
}

class HookCanvas : public javax::microedition::lcdui::game::GameCanvas,
                   public virtual javax::microedition::media::PlayerListener,
                   public virtual java::lang::Runnable,
                   public BuildParameters {
public:
    TOLV_CLASS(HookCanvas, "HookCanvas", GameCanvas, PlayerListener, Runnable)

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
    // (Record-store buffers, menu definitions, image cache, sound channels: with their services.)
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
    struct PointerPosition {
        int32_t x;
        int32_t y;
    };
    static inline std::atomic<PointerPosition> pointer_xy { PointerPosition { 0, 0 } };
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
    // The newest loading thread, so AppMidlet::destroyApp can wait for it; loads run one at a time under the
    // mutex.
    static inline platform::SharedRef<java::lang::Thread> m_loadingThread;
    static inline std::mutex m_loadingMutex;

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

    // ---- Engine: sound, vibration and backlight ----
    virtual bool vibrate(int ms);
    virtual void stopAllSounds();
    void playerUpdate(JavaPtr<javax::microedition::media::Player, true> player, JavaPtr<java::lang::String, true> event,
        JavaPtr<java::lang::Object, true> eventData) override;

    // ---- Engine: core ----
    virtual void initInterrupts();
    virtual void initKeysAndTouch();
    virtual int findKeyBitflag(int keyCode);
    virtual void _FuSeD_mThD_1_startLoading();
    virtual void startMainThread();
    // Ends the loop after the pass in progress and, unless called on the game thread, waits for it.
    virtual void stopMainThread();
    void run() override;
    virtual void variableRateUpdate(long long elapsed);
    virtual void _FuSeD_mThD_1_fixedRateUpdate();
    virtual void changeGameStateTo(int state);
    virtual void sleep(int ms);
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

    // ---- Quiz half: the operations the engine calls ----
    virtual void loadSounds();
    virtual void unloadSounds();
    virtual void startLoading();
    virtual void fixedRateUpdate();
    virtual void render(JavaPtr<javax::microedition::lcdui::Graphics> g);

    // ---- Quiz half, last group: platform operations built by the engine ----
    virtual int getParam(int value);
    virtual int getPos(int value);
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
    // Waits for the newest loading thread unless called on it (an earlier one has ended before it loads).
    static void joinLoadingThread();
    // Sets the pause flags unless the application is paused already; true when this call paused it. Two
    // threads pausing at once (the event thread and the loop) so stop the sounds only once.
    static bool enterPause();

private:
    // Copies the event side of the input into the latched side; runs right before each fixed update.
    void latchInputs();
    void enterCheatBuffer(int flag);
};
