// Touch on the question screen: a touch acts when it ends, where it ends; a press only clicks (on the
// background) and lights; HINT, SKIP, INFO and MENU; nothing is taken during the answer pause.
#include "../engine/EngineTestSupport.h"
#include "java/lang/String.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using enginetest::EngineFixture;

// Size of each answer button at 320 x 480, and the image slot that holds the pressed button's
// picture.
constexpr int kButtonWidth = 216;
constexpr int kButtonHeight = 62;
constexpr int kClickSlot = 1;

// Centre of answer button i and of bottom button i (HINT, SKIP, INFO, MENU) at 320 x 480.
struct Point {
    int x, y;
};
// Buttons start at x 91 and y 132, each 62 high with a 24-pixel gap, so answer(1) is (199, 249).
Point answer(int i) { return { 91 + kButtonWidth / 2, 132 + i * (24 + kButtonHeight) + kButtonHeight / 2 }; }
// Bottom buttons are 80 apart from x 11, with their centre 30 in from the corner; bottom(2) is
// (201, 435).
Point bottom(int i) { return { 11 + 80 * i + 30, 405 + 30 }; }
// Lies left of the answer column (x 40 < 91) and between answers 1 and 2 (280 < 300 < 304), so it
// is over no button.
constexpr Point kBackground { 40, 300 };

// A canvas that keeps what it would play, save and change to instead of doing it.
class TouchCanvas : public HookCanvas {
public:
    // Sound ids in the order they were played.
    std::vector<int> sounds;
    // Every state passed to changeGameStateTo, in order.
    std::vector<int> stateChanges;
    int saves = 0;
    void playSound(int id, int, int) override { sounds.push_back(id); }
    void saveData() override { ++saves; }
    void changeGameStateTo(int state) override { stateChanges.push_back(state); }
    // Hands back five texts, "text 0" to "text 4", for each question that getQuestion asks for.
    JavaPtr<QuizStrings> criticQuestionPlease(int) override
    {
        JavaPtr<QuizStrings> texts = new QuizStrings(5);
        for (int i = 0; i < 5; ++i)
            (*texts)[i] = jstr(("text " + std::to_string(i)).c_str());
        return texts;
    }
};

class QuestionTouchTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // At a 320 x 480 base screen the layout is unscaled, so answer() and bottom() are correct
        // in screen pixels.
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(320);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(480);
        // Starts each test in Test mode, where HINT and SKIP work; the flag is static, so it also
        // carries over between tests.
        HookCanvas::current_mode_practice = false;
        canvas = jnew<TouchCanvas>();
        // The pressed answer button's picture gives the answers' touch area.
        JavaPtr<JArray<signed char>> argb = new JArray<signed char>(kButtonWidth * kButtonHeight * 4);
        // Every byte is -1, so the whole rectangle is opaque and the whole button counts as touch
        // area.
        std::fill(argb->span(), argb->span() + argb->length, -1); // opaque white
        canvas->loadImage(kClickSlot, argb, kButtonWidth, kButtonHeight, 0, false);
        // Dimensions are stored in pairs, width at 2 * slot and height at 2 * slot + 1.
        canvas->images.image_dimensions[2 * kClickSlot] = kButtonWidth;
        canvas->images.image_dimensions[2 * kClickSlot + 1] = kButtonHeight;
        canvas->answer_button_click = kClickSlot;
        canvas->answer_button_width = kButtonWidth;
        canvas->answer_button_height = kButtonHeight;
        canvas->getQuestion(true);
        canvas->correct_slot = 2; // the middle button is right
        // One hint and one skip, so the tests that use them can also see them run out.
        canvas->hints = 1;
        canvas->skips = 1;
        // Clears what getQuestion itself recorded, so each test counts only the sounds, saves and
        // particles it causes.
        canvas->sounds.clear();
        canvas->saves = 0; // a Test question is kept as it is drawn
        canvas->reset_particles();
    }
    void TearDown() override
    {
        canvas = nullptr;
        // Resets the static mode flag that the hint test changes, so later tests start in Test
        // mode.
        HookCanvas::current_mode_practice = false;
        EngineFixture::TearDown();
    }

    // One update of the question screen with the finger as given: pressed in this update, held, or up.
    void update(Point p, bool pressed, bool held)
    {
        HookCanvas::pointer_xy.store({ p.x, p.y });
        HookCanvas::pointer_pressed.store(pressed);
        // Pressed is true only in the first update of a touch, while repeated stays true for as
        // long as the finger is down.
        HookCanvas::pointer_repeated.store(pressed || held);
        canvas->questionTick();
    }
    void down(Point p) { update(p, true, true); }
    void hold(Point p) { update(p, false, true); }
    void up(Point p) { update(p, false, false); }
    // Takes two updates, so a running answer pause drops by 2 for each tap.
    void tap(Point p)
    {
        down(p);
        up(p);
    }

    JavaPtr<TouchCanvas> canvas;
};

TEST_F(QuestionTouchTest, ATouchActsOnReleaseWhereTheFingerComesUp)
{
    down(answer(0));
    // The finger is still down, so no answer is taken yet.
    hold(answer(0));
    EXPECT_EQ(canvas->chosen_answer, -1) << "a press only lights the button";
    EXPECT_TRUE(canvas->finger_down);

    // The finger slides to another answer before release; only the release position decides the
    // answer.
    hold(answer(2));
    up(answer(2));

    EXPECT_EQ(canvas->chosen_answer, 2);
    EXPECT_FALSE(canvas->finger_down);
    // Choosing an answer starts the pause before the next question.
    EXPECT_EQ(canvas->question_countdown, HookCanvas::PARAM_NEXT_QUESTION_DELAY);
}

TEST_F(QuestionTouchTest, AReleaseAwayFromEveryButtonDoesNothing)
{
    down(answer(1));
    // A release away from every button also leaves the pause unstarted and nothing saved.
    up(kBackground);

    EXPECT_EQ(canvas->chosen_answer, -1);
    EXPECT_EQ(canvas->question_countdown, 0);
    EXPECT_EQ(canvas->saves, 0);
}

TEST_F(QuestionTouchTest, APressClicksOnlyAwayFromTheAnswersHintSkipAndInfo)
{
    struct Case {
        const char* what;
        Point at;
        std::vector<int> sounds;
    };
    for (const Case& c : {
             // A press on MENU clicks like one on the background, while answers, HINT and INFO
             // stay silent until release.
             Case { "background", kBackground, { HookCanvas::RESID_CLICK_ON_BACKGROUND } },
             Case { "answer", answer(0), {} },
             Case { "HINT", bottom(HookCanvas::BUTTON_HINT), {} },
             Case { "INFO", bottom(HookCanvas::BUTTON_INFO), {} },
             Case { "MENU", bottom(HookCanvas::BUTTON_MENU), { HookCanvas::RESID_CLICK_ON_BACKGROUND } },
         }) {
        SCOPED_TRACE(c.what);
        canvas->sounds.clear();
        // Puts the finger up first, so each down() is a new press rather than a held one.
        canvas->finger_down = false;
        down(c.at);
        EXPECT_EQ(canvas->sounds, c.sounds);
    }
}

TEST_F(QuestionTouchTest, AHeldFingerOverAButtonMakesYellowSparks)
{
    // Each point is over a button, so holding there sets the yellow sparks.
    for (Point p : { answer(1), bottom(HookCanvas::BUTTON_MENU) }) {
        canvas->sparkle_type = -1;
        hold(p);
        EXPECT_EQ(canvas->sparkle_type, HookCanvas::TWINKLE_YELLOW);
    }
    canvas->sparkle_type = -1;
    hold(kBackground);
    EXPECT_EQ(canvas->sparkle_type, -1);
}

TEST_F(QuestionTouchTest, AnAnswerSoundsBurstsAtTheFingerAndSaves)
{
    struct Case {
        const char* what;
        int button;
        int sound;
        int sparks;
    };
    for (const Case& c : { Case { "right", 1, HookCanvas::RESID_CORRECT, HookCanvas::TWINKLE_GREEN },
             Case { "wrong", 0, HookCanvas::RESID_INCORRECT, HookCanvas::TWINKLE_RED } }) {
        SCOPED_TRACE(c.what);
        canvas->getQuestion(true);
        canvas->correct_slot = 2;
        canvas->question_countdown = 0;
        canvas->sounds.clear();
        canvas->saves = 0;
        canvas->reset_particles();
        // An off-centre point shows that the burst starts at the finger, not at the button's
        // centre.
        const Point at { answer(c.button).x + 17, answer(c.button).y - 9 };

        tap(at);

        EXPECT_EQ(canvas->chosen_answer, c.button);
        EXPECT_EQ(canvas->last_answer_correct, c.button == 1);
        EXPECT_EQ(canvas->sounds, std::vector<int> { c.sound });
        EXPECT_EQ(canvas->saves, 1);
        EXPECT_EQ(canvas->sparkle_type, c.sparks);
        EXPECT_EQ(canvas->count_particles(), 8);
        for (int k = 0; k < 8; ++k) {
            // Each particle takes PARTICLE_INTS ints. Fields 1, 6 and 7 hold their values shifted
            // left by 16 bits, so >> 16 recovers the spark type and the x and y of the touch.
            const int32_t* p = &HookCanvas::particles[k * HookCanvas::PARTICLE_INTS];
            EXPECT_EQ(p[1] >> 16, c.sparks);
            EXPECT_EQ(p[6] >> 16, at.x);
            EXPECT_EQ(p[7] >> 16, at.y);
        }
    }
}

TEST_F(QuestionTouchTest, AGhostedAnswerCannotBeChosen)
{
    (*canvas->ghosted)[0] = true;

    tap(answer(0));

    EXPECT_EQ(canvas->chosen_answer, -1);
    EXPECT_EQ(canvas->question_countdown, 0);
}

TEST_F(QuestionTouchTest, NothingIsTakenDuringTheAnswerPause)
{
    // A pause is already running, so every touch in this test must be ignored.
    canvas->question_countdown = 50;

    for (Point p : { answer(0), bottom(HookCanvas::BUTTON_HINT), bottom(HookCanvas::BUTTON_MENU) })
        tap(p);

    EXPECT_EQ(canvas->chosen_answer, -1);
    EXPECT_TRUE(canvas->sounds.empty());
    EXPECT_TRUE(canvas->stateChanges.empty());
    EXPECT_EQ(canvas->hints, 1);
    EXPECT_EQ(canvas->question_countdown, 50 - 6); // the pause runs on, one update per touch event
}

TEST_F(QuestionTouchTest, HintRemovesOneWrongAnswerOnceAQuestionInATestOnly)
{
    // With two hints, the silent second tap comes from the once-per-question rule, not from
    // running out.
    canvas->hints = 2;
    tap(bottom(HookCanvas::BUTTON_HINT));

    EXPECT_EQ(canvas->sounds, std::vector<int> { HookCanvas::RESID_PLAY_A_HINT });
    EXPECT_EQ(canvas->hints, 1);
    int removed = 0;
    for (int i = 0; i < 3; ++i)
        removed += (*canvas->ghosted)[i] ? 1 : 0;
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE((*canvas->ghosted)[1]) << "the right answer stays";

    canvas->sounds.clear();
    tap(bottom(HookCanvas::BUTTON_HINT));
    EXPECT_TRUE(canvas->sounds.empty()) << "one hint per question";
    EXPECT_EQ(canvas->hints, 1);

    // Practice mode with a fresh question: neither HINT nor SKIP should act.
    HookCanvas::current_mode_practice = true;
    canvas->getQuestion(true);
    canvas->sounds.clear();
    tap(bottom(HookCanvas::BUTTON_HINT));
    tap(bottom(HookCanvas::BUTTON_SKIP));
    EXPECT_TRUE(canvas->sounds.empty()) << "Practice has no hints or skips";
    EXPECT_EQ(canvas->question_countdown, 0);
}

TEST_F(QuestionTouchTest, SkipSlidesInANewQuestionWhileSkipsLast)
{
    JavaPtr<HookCanvas::QuizStrings> before = canvas->question_texts;

    tap(bottom(HookCanvas::BUTTON_SKIP));

    EXPECT_EQ(
        canvas->sounds, (std::vector<int> { HookCanvas::RESID_PLAY_A_SKIP, HookCanvas::RESID_QUESTION_BOX_SLIDE }));
    EXPECT_EQ(canvas->skips, 0);
    EXPECT_TRUE(canvas->slide_active);
    EXPECT_EQ(canvas->question_countdown, HookCanvas::QUESTION_SLIDE_UPDATES);
    // A skip fetches a fresh texts array, which the test checks by its pointer.
    EXPECT_NE(canvas->question_texts.typed, before.typed);

    // Ends the slide and its pause so the next tap is taken; with no skips left, it is refused.
    canvas->question_countdown = 0;
    canvas->slide_active = false;
    canvas->sounds.clear();
    tap(bottom(HookCanvas::BUTTON_SKIP));
    EXPECT_TRUE(canvas->sounds.empty());
    EXPECT_EQ(canvas->question_countdown, 0);
}

TEST_F(QuestionTouchTest, InfoOpensTheExplanationAndMenuSavesAndLeaves)
{
    tap(bottom(HookCanvas::BUTTON_INFO));
    EXPECT_EQ(
        canvas->stateChanges, std::vector<int> { HookCanvas::GAMESTATEFLAG_LOADING | HookCanvas::GAMESTATE_INFOLINK });
    // INFO only changes state and saves nothing.
    EXPECT_TRUE(canvas->sounds.empty()) << "the box opens without a fade";
    EXPECT_EQ(canvas->saves, 0);

    canvas->stateChanges.clear();
    tap(bottom(HookCanvas::BUTTON_MENU));
    EXPECT_EQ(canvas->saves, 1);
    EXPECT_EQ(
        canvas->stateChanges, std::vector<int> { HookCanvas::GAMESTATEFLAG_LOADING | HookCanvas::GAMESTATE_MAIN_MENU });
}

TEST_F(QuestionTouchTest, ButtonEdgesBelongToTheButton)
{
    struct Case {
        Point at;
        bool over;
    };
    const int left = 91;
    // Answer 1's top edge is at 132 + 86 = 218.
    const int top = 132 + 24 + kButtonHeight; // answer 1
    // Both the corner (91, 218) and the far corner (307, 280) count as over the button, so the
    // bounds are inclusive on every side; one pixel beyond them does not count.
    for (const Case& c : { Case { { left, top }, true }, Case { { left + kButtonWidth, top + kButtonHeight }, true },
             Case { { left - 1, top }, false }, Case { { left + kButtonWidth + 1, top }, false },
             Case { { left, top + kButtonHeight + 1 }, false } }) {
        HookCanvas::pointer_xy.store({ c.at.x, c.at.y });
        EXPECT_EQ(canvas->pointerOverAnswer(1), c.over) << c.at.x << "," << c.at.y;
    }
}

} // namespace
