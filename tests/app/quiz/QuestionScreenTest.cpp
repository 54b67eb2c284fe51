// The question screen drawn from the sample bundle at both resolutions, probed at known layout positions:
// each probe must show the picture that the screen's state calls for, pixel for pixel where that picture is
// opaque.
#include "ScreenProbeSupport.h"

namespace {

using namespace screentest;
using QuestionScreenTest = ScreenProbeFixture;

TEST_P(QuestionScreenTest, AnswerButtonsShowNormalPressedRightAndWrongLooks)
{
    const Point probe = answerProbe();
    struct Case {
        const char* what;
        int chosen;
        bool fingerOverMiddle;
        int looks[3];
    };
    ScreenCanvas& k = *c;
    for (const Case& cs : {
             Case { "waiting", -1, false, { k.answer_button_normal, k.answer_button_normal, k.answer_button_normal } },
             Case { "finger on the middle", -1, true,
                 { k.answer_button_normal, k.answer_button_click, k.answer_button_normal } },
             Case { "right answer", 1, false,
                 { k.answer_button_normal, k.answer_button_correct, k.answer_button_normal } },
             Case { "wrong answer reveals the right one", 0, false,
                 { k.answer_button_wrong, k.answer_button_correct, k.answer_button_normal } },
         }) {
        SCOPED_TRACE(cs.what);
        c->chosen_answer = cs.chosen;
        c->finger_down = cs.fingerOverMiddle;
        const Point t = answerTopLeft(1);
        HookCanvas::pointer_xy.store({ t.x + probe.x, t.y + probe.y });
        draw();
        for (int i = 0; i < 3; ++i)
            expectShows(cs.looks[i], answerTopLeft(i), probe, ("button " + std::to_string(i)).c_str());
    }
}

TEST_P(QuestionScreenTest, TheExplanationBoxDrawsItsFirstCellAndEveryButtonNormal)
{
    c->chosen_answer = 0;
    c->info_lines = c->splitString((*c->question_texts)[4], c->main_font, s(230) - 2 * s(8));
    draw(true);

    const Point box { s(45), s(97) };
    std::optional<Point> inBox = opaquePoint(c->game_infobox, s(4));
    ASSERT_TRUE(inBox);
    expectShows(c->game_infobox, box, *inBox, "information box");
    // The box hides most of the buttons; their right ends show, all unpressed.
    std::optional<Point> rightEnd = opaquePoint(c->answer_button_normal, s(275 - 91) + 2);
    ASSERT_TRUE(rightEnd);
    expectShows(c->answer_button_normal, answerTopLeft(0), *rightEnd, "chosen button beside the box");
    std::optional<Point> onStrip = opaquePoint(c->web_base_strip, s(20));
    ASSERT_TRUE(onStrip);
    expectShows(c->web_base_strip, { 0, s(396) }, *onStrip, "strip");
}

TEST_P(QuestionScreenTest, TheButtonUnderTheFingerLightsAndHintShowsItsCount)
{
    std::optional<Point> lit = opaquePoint((*c->game_buttons)[HookCanvas::BUTTON_INFO], 2);
    ASSERT_TRUE(lit);
    c->finger_down = true;
    HookCanvas::pointer_xy.store({ s(11 + 160) + lit->x, s(405) + lit->y });
    draw();
    expectShows((*c->game_buttons)[HookCanvas::BUTTON_INFO], { s(171), s(405) }, *lit, "lit INFO");

    // The HINT count badge is centred on the button's top-right corner.
    const int badge = (*c->number_icons)[3];
    const int w = c->getImageDimension(badge, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH);
    const int h = c->getImageDimension(badge, 0, 0, HookCanvas::IMAGEDIMENSION_HEIGHT);
    std::optional<Point> inBadge = opaquePoint(badge, w / 3);
    ASSERT_TRUE(inBadge);
    expectShows(badge, { s(11 + 59) - w / 2, s(405) - h / 2 }, *inBadge, "HINT count 3");
}

TEST_P(QuestionScreenTest, TimerDotsVanishFromDotZeroAndAreScaledWithTheLayout)
{
    (*c->options)[HookCanvas::OPTION_TIMER_ON] = true;
    c->time_left_ms = 5000; // dots 6..11 left
    draw();

    const int dw = c->getImageDimension(c->timer_dot, 0, 0, HookCanvas::IMAGEDIMENSION_WIDTH);
    const Point centre { dw / 2, dw / 2 };
    ASSERT_EQ(pixelOf(picture(c->timer_dot), centre.x, centre.y) >> 24, 0xFFu);
    for (int i = 0; i < 12; ++i) {
        const Point at { s((*c->timer_dot_positions)[2 * i]), s((*c->timer_dot_positions)[2 * i + 1] + 108) };
        const uint32_t dot = pixelOf(picture(c->timer_dot), centre.x, centre.y);
        const uint32_t got = pixelOf(c->offscreen_image, at.x + centre.x, at.y + centre.y);
        EXPECT_EQ(near(got, dot), i >= 6) << "dot " << i << ": " << hex(got);
    }

    (*c->options)[HookCanvas::OPTION_TIMER_ON] = false;
    draw();
    const Point top { s(34), s(6 + 108) };
    EXPECT_FALSE(near(pixelOf(c->offscreen_image, top.x + centre.x, top.y + centre.y),
        pixelOf(picture(c->timer_dot), centre.x, centre.y)))
        << "no dots without the timer";
}

TEST_P(QuestionScreenTest, AFadeLeavesTheSegmentsItHasNotReachedAsTheyWere)
{
    JavaPtr<JArray<signed char>> script = new JArray<signed char>(2);
    (*script)[0] = 0x01; // the badge only
    (*script)[1] = 0x1F;
    c->fade_pattern = script;
    c->fade_active = true;
    c->fade_step = 0;
    draw();

    const Point probe = answerProbe();
    const Point t = answerTopLeft(0);
    EXPECT_EQ(pixelOf(c->offscreen_image, t.x + probe.x, t.y + probe.y), kMarker) << "answers not yet revealed";
    EXPECT_EQ(pixelOf(c->offscreen_image, s(200), s(50)), kMarker) << "question box not yet revealed";
    EXPECT_NE(pixelOf(c->offscreen_image, s(40), s(40)), kMarker) << "the badge is";

    c->fade_step = 1;
    draw();
    expectShows(c->answer_button_normal, t, probe, "answers after the next step");
}

TEST_P(QuestionScreenTest, AQuestionThatSlidIntoPlaceIsNotWipedInAgainOverItsLastStep)
{
    // After a fade (a level screen's NEXT) the new question slides in; once in place the box must not wipe in
    // from its left edge over the slide's last frame, which showed the box and its text one step short.
    for (int i = 0; i < c->segment_reveal->length; ++i)
        (*c->segment_reveal)[i] = 0;
    c->slide_active = true;
    c->last_answer_correct = true;
    c->question_countdown = 1;
    draw();
    EXPECT_GE((*c->segment_reveal)[1], kWholeWipe);
    c->question_countdown = 0;
    c->slide_active = false;
    c->drawQuestionScreen(false); // over the last frame, as the screen is never cleared

    const int box = (*c->game_segments)[1];
    const int step = s(239) / 20;
    const int y = s(16); // above the question text
    int checked = 0;
    for (int x = step; x < s(239) && checked < 8; ++x) {
        // Only where the box differs from itself one step along would a leftover show.
        if (near(pixelOf(picture(box), x, y), pixelOf(picture(box), x - step, y)))
            continue;
        expectShows(box, { s(81), 0 }, { x, y }, "question box once in place");
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(BothResolutions, QuestionScreenTest,
    ::testing::Values(Resolution { "low", 320, 480, 1 }, Resolution { "high", 640, 960, 2 }),
    [](const ::testing::TestParamInfo<Resolution>& info) { return std::string(info.param.name); });

} // namespace
