// Input as the game logic sees it: recorded on the event side, latched once before each update.
#include "EngineTestSupport.h"

namespace enginetest {
namespace {

    // The device's key codes.
    struct CanvasKeyCodes {
        static constexpr int KEY_UP = -1;
        static constexpr int KEY_DOWN = -2;
        static constexpr int KEY_FIRE = -5;
        static constexpr int KEY_SOFT_LEFT = -6;
    };

    class EngineInput : public EngineFixture {
    protected:
        void SetUp() override
        {
            EngineFixture::SetUp();
            canvas = currentCanvas();
            HookCanvas::game_state.store(1);
        }

        // Runs a script: 'P' finger down, 'R' finger up, 'K' fire key down, 'k' fire key up, '|' one update.
        std::vector<Seen> play(const std::string& script)
        {
            for (char c : script) {
                switch (c) {
                case 'P':
                    canvas->pointerPressed(10, 20);
                    break;
                case 'R':
                    canvas->pointerReleased(10, 20);
                    break;
                case 'K':
                    canvas->keyPressed(CanvasKeyCodes::KEY_FIRE);
                    break;
                case 'k':
                    canvas->keyReleased(CanvasKeyCodes::KEY_FIRE);
                    break;
                case '|':
                    fakeNow.store(fakeNow.load() + HookCanvas::MS_PER_UPDATE);
                    canvas->runOnce();
                    break;
                }
            }
            return canvas->seen();
        }

        static void mapKeys(std::initializer_list<int> pairs)
        {
            JavaPtr<JArray<int>, true> table = new JArray<int>(int(pairs.size()));
            int i = 0;
            for (int v : pairs)
                (*table)[i++] = v;
            HookCanvas::internal_key_mappings.store(table);
        }

        JavaPtr<TestCanvas> canvas;
    };

    constexpr int FIRE = HookCanvas::KEYFLAG_FIRE;

    struct Script {
        const char* events;
        std::vector<Seen> seen;
    };

    TEST_F(EngineInput, EachPressIsSeenByExactlyOneUpdate)
    {
        mapKeys({ CanvasKeyCodes::KEY_FIRE, FIRE });
        const Script scripts[] = {
            // A tap between two updates: pressed and held for one update, then gone.
            { "PR||", { { true, true, 0, 0 }, { false, false, 0, 0 } } },
            // A finger held over three updates: pressed once, held until the release.
            { "P|||R|",
                { { true, true, 0, 0 }, { false, true, 0, 0 }, { false, true, 0, 0 }, { false, false, 0, 0 } } },
            // Two taps between the same two updates are one press.
            { "PRPR||", { { true, true, 0, 0 }, { false, false, 0, 0 } } },
            // A held finger that comes up and goes down again between two updates: one update sees it up
            // before the new touch counts, so a release is never lost behind the next press.
            { "P|RP|R||",
                { { true, true, 0, 0 }, { false, false, 0, 0 }, { true, true, 0, 0 }, { false, false, 0, 0 } } },
            { "P|RPRP|||",
                { { true, true, 0, 0 }, { false, false, 0, 0 }, { true, true, 0, 0 }, { false, true, 0, 0 } } },
            // A release alone presses nothing.
            { "R|", { { false, false, 0, 0 } } },
            // Keys latch the same way.
            { "Kk||", { { false, false, FIRE, FIRE }, { false, false, 0, 0 } } },
            { "K||k|", { { false, false, FIRE, FIRE }, { false, false, 0, FIRE }, { false, false, 0, 0 } } },
        };
        for (const Script& s : scripts) {
            SCOPED_TRACE(s.events);
            TearDown();
            SetUp();
            mapKeys({ CanvasKeyCodes::KEY_FIRE, FIRE });
            EXPECT_EQ(play(s.events), s.seen);
        }
    }

    TEST_F(EngineInput, ThePositionIsTheLatestAndADragNeedsAFingerDown)
    {
        canvas->pointerDragged(5, 6);
        EXPECT_EQ(HookCanvas::pointer_xy.load().x, 0);
        canvas->pointerPressed(10, 20);
        canvas->pointerDragged(30, 40);
        HookCanvas::PointerPosition p = HookCanvas::pointer_xy.load();
        EXPECT_EQ(p.x, 30);
        EXPECT_EQ(p.y, 40);
        canvas->pointerReleased(50, 60);
        canvas->pointerDragged(70, 80);
        p = HookCanvas::pointer_xy.load();
        EXPECT_EQ(p.x, 50);
        EXPECT_EQ(p.y, 60);
    }

    TEST_F(EngineInput, AReleaseFollowedByAPressBeforeTheNextUpdateIsSeenWhereTheFingerCameUp)
    {
        auto update = [&] {
            fakeNow.store(fakeNow.load() + HookCanvas::MS_PER_UPDATE);
            canvas->runOnce();
            HookCanvas::PointerPosition p = HookCanvas::pointer_xy.load();
            return std::vector<int> { HookCanvas::pointer_repeated.load(), p.x, p.y };
        };
        canvas->pointerPressed(10, 20);
        EXPECT_EQ(update(), (std::vector<int> { 1, 10, 20 }));
        canvas->pointerReleased(10, 20);
        canvas->pointerPressed(50, 60);
        canvas->pointerDragged(55, 65);
        EXPECT_EQ(update(), (std::vector<int> { 0, 10, 20 })) << "the release, where it happened";
        canvas->pointerDragged(70, 80);
        EXPECT_EQ(update(), (std::vector<int> { 1, 70, 80 })) << "then the new touch, where it is now";
        canvas->pointerReleased(90, 100);
        EXPECT_EQ(update(), (std::vector<int> { 0, 90, 100 }));
    }

    // How far up or down the touch an update sees has been from where it went down, over every position the
    // event side saw: before the first update, between two updates, at the lift-off. A release with a new touch
    // behind it is seen with its own touch's reach, and the new touch after it with its own.
    TEST_F(EngineInput, EachUpdateSeesHowFarItsTouchWentFromWhereItWentDown)
    {
        auto update = [&] {
            fakeNow.store(fakeNow.load() + HookCanvas::MS_PER_UPDATE);
            canvas->runOnce();
            return HookCanvas::pointer_reach.load();
        };
        canvas->pointerPressed(10, 100);
        canvas->pointerDragged(10, 95);
        EXPECT_EQ(update(), 5) << "moved before the first update";
        canvas->pointerDragged(10, 130);
        canvas->pointerDragged(10, 104);
        EXPECT_EQ(update(), 30) << "a position between two updates";
        canvas->pointerReleased(12, 60);
        EXPECT_EQ(update(), 40) << "the lift-off";
        canvas->pointerPressed(10, 200);
        EXPECT_EQ(update(), 0) << "a new touch";
        canvas->pointerDragged(10, 210);
        canvas->pointerReleased(10, 220);
        canvas->pointerPressed(10, 300);
        canvas->pointerDragged(10, 303);
        EXPECT_EQ(update(), 20) << "the release, with its own touch's reach";
        EXPECT_EQ(update(), 3) << "then the new touch";
    }

    TEST_F(EngineInput, KeysOutsideTheTableHaveNoEffect)
    {
        EXPECT_EQ(canvas->findKeyBitflag(CanvasKeyCodes::KEY_FIRE), -1) << "before the table is loaded";
        canvas->keyPressed(CanvasKeyCodes::KEY_FIRE);
        mapKeys({ CanvasKeyCodes::KEY_UP, HookCanvas::KEYFLAG_UP, CanvasKeyCodes::KEY_FIRE, FIRE, 99 });
        EXPECT_EQ(canvas->findKeyBitflag(CanvasKeyCodes::KEY_FIRE), FIRE);
        EXPECT_EQ(canvas->findKeyBitflag(99), -1) << "an odd last entry is no pair";
        canvas->keyPressed(CanvasKeyCodes::KEY_DOWN);
        EXPECT_EQ(HookCanvas::internal_keys_pressed.load(), 0);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), 0);
    }

    TEST_F(EngineInput, ASoftKeyWithoutLabelIsDroppedButItsReleaseStillCounts)
    {
        mapKeys({ CanvasKeyCodes::KEY_SOFT_LEFT, HookCanvas::KEYFLAG_SOFTKEYBACK });
        canvas->keyPressed(CanvasKeyCodes::KEY_SOFT_LEFT);
        EXPECT_EQ(HookCanvas::internal_keys_pressed.load(), 0);

        HookCanvas::back_softkey_string.store(jstr("Back"));
        canvas->keyPressed(CanvasKeyCodes::KEY_SOFT_LEFT);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), HookCanvas::KEYFLAG_SOFTKEYBACK);
        HookCanvas::back_softkey_string.store(nullptr);
        canvas->keyReleased(CanvasKeyCodes::KEY_SOFT_LEFT);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), 0);
    }

    TEST_F(EngineInput, ThePauseKeyPausesOnItsPress)
    {
        mapKeys({ 500, 0x2000 });
        canvas->keyReleased(500);
        EXPECT_EQ(HookCanvas::app_status.load(), 0);
        canvas->keyPressed(500);
        EXPECT_NE(HookCanvas::app_status.load() & HookCanvas::APPSTATUSFLAG_PAUSED, 0);
        EXPECT_EQ(HookCanvas::internal_keys_repeated.load(), 0);
    }

    TEST_F(EngineInput, TypingACheatSequenceTriggersItUntilTheNextStateChange)
    {
        // Key codes 48-57 are the digits, 35 '#', 42 '*'; the flags are the key indices' bits.
        std::vector<int> table;
        for (int digit = 0; digit <= 9; ++digit)
            table.insert(table.end(), { 48 + digit, 1 << digit });
        table.insert(table.end(), { 35, HookCanvas::KEYFLAG_HASH, 42, HookCanvas::KEYFLAG_STAR });
        table.insert(table.end(), { -8, HookCanvas::KEYFLAG_DELETE, 600, HookCanvas::KEYFLAG_START });
        JavaPtr<JArray<int>, true> mappings = new JArray<int>(int(table.size()));
        for (size_t i = 0; i < table.size(); ++i)
            (*mappings)[int(i)] = table[i];
        HookCanvas::internal_key_mappings.store(mappings);
        auto type = [&](const char* keys) {
            for (const char* k = keys; *k; ++k) {
                canvas->keyPressed(*k);
                canvas->keyReleased(*k);
            }
        };

        type("1#2#3");
        EXPECT_EQ(HookCanvas::cheats_triggered.load(), 0);
        type("#");
        EXPECT_EQ(HookCanvas::cheats_triggered.load(), 1) << "recognised at the key that completes it";
        type("9*8*7*");
        EXPECT_EQ(HookCanvas::cheats_triggered.load(), 3);

        canvas->changeGameStateTo(2);
        EXPECT_EQ(HookCanvas::cheats_triggered.load(), 0);
        EXPECT_EQ(HookCanvas::internal_keypress_buffer.load(), 0);

        // Only the last eight indices stay; the other keys enter as 10 to 15.
        type("123456789");
        EXPECT_EQ(HookCanvas::internal_keypress_buffer.load(), 0x23456789);
        canvas->keyPressed(-8);
        canvas->keyPressed(600);
        EXPECT_EQ(HookCanvas::internal_keypress_buffer.load(), 0x456789CF);
    }

    TEST_F(EngineInput, TouchRegionsAreInert)
    {
        EXPECT_EQ(canvas->setTouchscreenRegion(0, 0, 320, 480, FIRE), -1);
        canvas->pointerPressed(5, 5);
        play("|");
        EXPECT_EQ(HookCanvas::regions_pressed.load(), 0);
        EXPECT_EQ(HookCanvas::regions_repeated.load(), 0);
    }

} // namespace
} // namespace enginetest
