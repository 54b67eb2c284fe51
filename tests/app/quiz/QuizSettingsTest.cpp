// The settings screen, entered directly (no menu leads to it): six buttons over two choices, the volume
// applied with its sound, the sound set reloaded when a volume follows sound off and nothing is loaded.
#include "QuizFlowSupport.h"

namespace {

using namespace flowtest;

class SettingsCanvas : public FlowCanvas {
public:
    std::vector<int> volumes;
    int soundsLoaded = 0;
    void setVolume(int level) override { volumes.push_back(level); }
    int loadSound(int) override
    {
        ++soundsLoaded;
        return 0;
    }
};

class QuizSettingsTest : public FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        sc = jnew<SettingsCanvas>();
        c = sc;
        startToMainMenu();
        c->changeGameStateTo(HookCanvas::GAMESTATEFLAG_LOADING | HookCanvas::GAMESTATE_SETTINGS);
        HookCanvas::joinLoadingThread();
        idle(12);
    }
    void TearDown() override
    {
        sc = nullptr;
        FlowFixture::TearDown();
    }
    Point button(int i) const
    {
        return { (*c->settings_button_positions)[2 * i] + s(100), (*c->settings_button_positions)[2 * i + 1] + s(20) };
    }
    // The program quit and started again on the same data folder, back on the main menu.
    void restart()
    {
        HookCanvas::joinLoadingThread();
        c = nullptr;
        sc = nullptr;
        javax::microedition::rms::RecordStore::tidyUp();
        enginetest::resetEngineStatics();
        HookCanvas::HookCanvas_globalStaticCreate();
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(GetParam().width);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(GetParam().height);
        sc = jnew<SettingsCanvas>();
        c = sc;
        startToMainMenu();
    }
    std::vector<bool> options() const
    {
        std::vector<bool> v;
        for (int i = 0; i < HookCanvas::NUMBER_OF_OPTIONS; ++i)
            v.push_back((*c->options)[i]);
        return v;
    }

    JavaPtr<SettingsCanvas> sc;
};

TEST_P(QuizSettingsTest, SixButtonsLieOnScreenApartAndShowTheChosenOptions)
{
    ASSERT_EQ(state(), HookCanvas::GAMESTATE_SETTINGS);
    ASSERT_TRUE(c->settings_buttons);
    ASSERT_EQ(c->settings_buttons->length, 6);
    ASSERT_EQ(c->settings_button_positions->length, 12);
    const int w = c->getImageDimension((*c->settings_buttons)[0], 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH);
    const int h = c->getImageDimension((*c->settings_buttons)[0], 0, 0, HookCanvas::IMAGEDIMENSION_HEIGHT);
    for (int i = 0; i < 6; ++i) {
        const int x = (*c->settings_button_positions)[2 * i];
        const int y = (*c->settings_button_positions)[2 * i + 1];
        EXPECT_GE(x, 0);
        EXPECT_LE(x + w, GetParam().width);
        EXPECT_GE(y, s(80)) << "below the title";
        EXPECT_LE(y + h, s(395)) << "above the footer and its MENU button";
        if (i > 0) {
            EXPECT_GE(y, (*c->settings_button_positions)[2 * i - 1] + h) << "rows " << i - 1 << " and " << i;
        }
    }
    // First-run settings: volume 30 % and the timer off carry the ticked box.
    const int on = c->one_box_on, off = c->one_box_off;
    JavaPtr<javax::microedition::lcdui::Image> box = picture(on);
    const Point probe = distinctPoint(on, off);
    for (int i = 0; i < 6; ++i) {
        const int x = (*c->settings_button_positions)[2 * i] + w - s(24) - box->getWidth() / 2;
        const int y = (*c->settings_button_positions)[2 * i + 1] + h / 2 - box->getHeight() / 2;
        EXPECT_EQ(static_cast<bool>(shows(on, { x, y }, probe)), i == 0 || i == 5) << "button " << i;
    }
}

TEST_P(QuizSettingsTest, EachButtonSetsItsOptionWithSparksAndTheVolumeItsSound)
{
    struct Case {
        int button;
        std::vector<bool> options;
        std::vector<int> volumes;
        std::vector<int> sounds; // from the press on
    } cases[] = {
        { 2, { false, false, true, false, false, true }, { 100 }, { 312, 294 } },
        { 1, { false, true, false, false, false, true }, { 70 }, { 312, 294 } },
        { 4, { false, true, false, false, true, false }, {}, { 312 } },
        { 0, { true, false, false, false, true, false }, { 30 }, { 312, 294 } },
        { 5, { true, false, false, false, false, true }, {}, { 312 } },
        // Sound off: nothing more is heard, the press's click included.
        { 3, { false, false, false, true, false, true }, {}, { 312 } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("button " + std::to_string(k.button));
        c->sounds.clear();
        sc->volumes.clear();
        update(true, button(k.button));
        EXPECT_EQ(c->sparkle_type, HookCanvas::TWINKLE_YELLOW);
        update(false);
        EXPECT_EQ(options(), k.options);
        EXPECT_EQ(sc->volumes, k.volumes);
        EXPECT_EQ(c->sounds, k.sounds);
        EXPECT_EQ(state(), HookCanvas::GAMESTATE_SETTINGS);
    }
    // Away from the buttons: white sparks and the background's click.
    (*c->options)[HookCanvas::OPTION_SOUND_OFF] = false;
    c->sounds.clear();
    update(true, { s(20), s(300) });
    EXPECT_EQ(c->sparkle_type, HookCanvas::TWINKLE_WHITE);
    EXPECT_EQ(c->sounds, std::vector<int> { HookCanvas::RESID_CLICK_ON_BACKGROUND });
    update(false);
    // MENU leads back.
    tap({ s(280), s(433) });
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
}

TEST_P(QuizSettingsTest, AVolumeAfterSoundOffReloadsTheSoundsWhenNoneAreLoaded)
{
    tap(button(HookCanvas::OPTION_SOUND_OFF));
    // Paused and resumed with the sound off: the set is released and not loaded again.
    HookCanvas::app_status.store(0);
    c->hideNotify();
    c->showNotify();
    ASSERT_FALSE(c->sounds_loaded.load());
    sc->soundsLoaded = 0;
    sc->volumes.clear();
    c->sounds.clear();
    update(true, button(1));
    update(false);
    // The screen reloads, and its load brings the 21 sounds back at the chosen volume.
    EXPECT_EQ(state(), HookCanvas::GAMESTATE_SETTINGS);
    EXPECT_EQ(sc->soundsLoaded, HookCanvas::PARAM_VZ_SOUND_AUDIO_MAX_PIECES);
    EXPECT_TRUE(c->sounds_loaded.load());
    EXPECT_EQ(sc->volumes, std::vector<int> { 70 });
    EXPECT_TRUE(c->sounds.empty()) << "nothing was loaded to play";
    // Loaded, a volume plays its sound at once.
    tap(button(2));
    EXPECT_EQ(c->sounds, (std::vector<int> { HookCanvas::RESID_CLICK_ON_BUTTON, HookCanvas::RESID_CORRECT }));
    EXPECT_EQ(sc->volumes, (std::vector<int> { 70, 100 }));
}

TEST_P(QuizSettingsTest, AChoiceIsKeptAtOnceAndHeldAfterARestart)
{
    // The first run's level reaches the engine before any sound can play.
    EXPECT_EQ(sc->volumes, std::vector<int> { 30 });
    struct Case {
        const char* what;
        std::vector<int> buttons;
        bool throughMenu; // left through MENU, else quit on the settings screen
        std::vector<bool> options;
        int volume; // handed to the engine by the restart, 0 none
    } cases[] = {
        { "volume 70 % and the timer on, then a quit", { 1, 4 }, false, { false, true, false, false, true, false },
            70 },
        { "sound off, then MENU", { 3 }, true, { false, false, false, true, true, false }, 0 },
        { "volume 100 % and the timer off, then a quit", { 2, 5 }, false, { false, false, true, false, false, true },
            100 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (int b : k.buttons)
            tap(button(b));
        if (k.throughMenu) {
            tap({ s(280), s(433) });
            ASSERT_EQ(state(), HookCanvas::GAMESTATE_MAIN_MENU);
        }
        restart();
        EXPECT_EQ(options(), k.options);
        EXPECT_EQ(sc->volumes, k.volume ? std::vector<int> { k.volume } : std::vector<int> {});
        EXPECT_EQ(sc->soundsLoaded, k.volume ? HookCanvas::PARAM_VZ_SOUND_AUDIO_MAX_PIECES : 0);
        c->changeGameStateTo(HookCanvas::GAMESTATEFLAG_LOADING | HookCanvas::GAMESTATE_SETTINGS);
        HookCanvas::joinLoadingThread();
        idle(12);
    }
}

INSTANTIATE_TEST_SUITE_P(Threads, QuizSettingsTest, ::testing::ValuesIn(kResolutions),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
