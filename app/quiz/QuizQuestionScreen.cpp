// The question screen: level or score badge, the question box with its slide, the answer timer, three
// answer buttons and the bottom bar; in state 11 the explanation box in place of the bar. Everything is
// drawn into the off-screen frame, each part only once the fade lets its segment through.
#include "HookCanvas.h"
#include "java/lang/String.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <algorithm>
#include <string>

using javax::microedition::lcdui::Graphics;

namespace {

constexpr int kAnchorTopLeft = 20;
constexpr int kAnchorTopCentre = 17;
constexpr int kAnchorCentre = 3;
constexpr int kProportional = -1;
constexpr int kAnswers = 3;
constexpr int kTimerDots = 12;
constexpr int kCountBadges = 10;
constexpr int kTestBadgeDrop = 10; // the Test's level number sits lower, under the badge's caption
constexpr int kSegmentBadge = 0;
constexpr int kSegmentQuestion = 1;
constexpr int kSegmentTimer = 2;
constexpr int kSegmentAnswers = 3;
constexpr int kSegmentBar = 4;
constexpr int kAllSegments = 0xFF;
constexpr int kPracticeBadge = 0;
constexpr int kTestBadge = 1;
constexpr int kInfoBoxCentreY = 240;
constexpr int kStripTop = 396;
constexpr int kWipeComplete = 256; // segment_reveal of a segment shown whole

constexpr int32_t kTimerDotPositions[kTimerDots * 2]
    = { 46, 9, 55, 18, 58, 30, 55, 43, 46, 52, 34, 55, 22, 52, 13, 43, 9, 30, 12, 18, 22, 9, 34, 6 };

int slotAt(const JavaPtr<JArray<int>>& slots, int i) { return slots && i >= 0 && i < slots->length ? (*slots)[i] : -1; }

} // namespace

JavaPtr<JArray<int>> HookCanvas::newTimerDotPositions()
{
    JavaPtr<JArray<int>> positions = new JArray<int>(kTimerDots * 2);
    for (int i = 0; i < kTimerDots * 2; ++i)
        (*positions)[i] = kTimerDotPositions[i];
    return positions;
}

namespace {

// Lines one below the other from top, each at x with the given anchor.
void drawLines(HookCanvas& c, const JavaPtr<Graphics>& g, const JavaPtr<HookCanvas::StringArray>& lines, int x, int top,
    int lineHeight, int anchor)
{
    if (!lines)
        return;
    for (int j = 0; j < lines->length; ++j)
        c.drawString(g, (*lines)[j], x, top + j * lineHeight, anchor, kProportional);
}

int linesCount(const JavaPtr<HookCanvas::StringArray>& lines) { return lines ? lines->length : 0; }

} // namespace

void HookCanvas::drawQuestionScreen(bool infoBox)
{
    JavaPtr<Graphics> g = offscreen_graphics;
    const int fh = getFontHeight(main_font);
    const bool test = !current_mode_practice;
    int allowed = kAllSegments;
    if (fade_active && fade_pattern && fade_step >= 0 && fade_step < fade_pattern->length)
        allowed = (*fade_pattern)[fade_step];

    // Badge: the Test's level number or Practice's right answers so far.
    if (drawFadingSegment(g, game_segments, kSegmentBadge, 0, 0, false)) {
        const int badge = slotAt(generic_badges, test ? kTestBadge : kPracticeBadge);
        drawImageIDNoTransform(g, badge, 0, 0, 0, kAnchorTopLeft);
        JavaPtr<java::lang::String> header = test
            ? jstr(std::to_string(level + 1).c_str())
            : jstr((std::to_string(practice_correct_current) + "/" + std::to_string(question_count)).c_str());
        setFont(g, numbers_font);
        const int x
            = (getImageDimension(badge, 0, 0, IMAGEDIMENSION_CELL_WIDTH) - getStringWidth(numbers_font, header)) / 2;
        const int y = (getImageDimension(badge, 0, 0, IMAGEDIMENSION_CELL_HEIGHT) - getFontHeight(numbers_font)
                          + (test ? getParam(kTestBadgeDrop) : 0))
            / 2;
        drawString(g, header, x, y, kAnchorTopLeft, kProportional);
        setFont(g, main_font);
        clipReset(g);
    }

    // Question box; during a slide the new box comes in from the right after a right answer, from the left
    // after a wrong one, and pushes the old box out on the other side.
    if (allowed & (1 << kSegmentQuestion)) {
        const int left = getParam(PARAM_QUESTION_BOX_LEFT);
        const int width = getParam(PARAM_QUESTION_BOX_WIDTH);
        const int height = getParam(PARAM_QUESTION_BOX_HEIGHT);
        const int border = getParam(PARAM_QUESTION_BOX_BORDER);
        const int top = getParam(PARAM_QUESTION_BOX_TOP);
        const int boxSegment = slotAt(game_segments, kSegmentQuestion);
        g->setClip(left, 0, width, height);
        const bool sliding = slide_active && question_countdown > 0;
        int d = 0;
        int e = 0;
        if (sliding) {
            d = question_countdown * (width / QUESTION_SLIDE_UPDATES);
            e = width - d;
            if (!last_answer_correct) {
                d = -d;
                e = -e;
            }
            drawImageIDNoTransform(g, boxSegment, 0, left + d, 0, kAnchorTopLeft);
            // The slide shows the box whole: a wipe after it would uncover the slide's last, shifted box and
            // its text beside the settled one.
            if (segment_reveal && kSegmentQuestion < segment_reveal->length)
                (*segment_reveal)[kSegmentQuestion] = kWipeComplete;
        } else {
            drawFadingSegment(g, game_segments, kSegmentQuestion, left, 0, false);
        }
        const auto linesTop
            = [&](const JavaPtr<StringArray>& lines) { return top - ((linesCount(lines) * fh) >> 1) + (height >> 1); };
        drawLines(*this, g, question_lines, left + d + border, linesTop(question_lines), fh, kAnchorTopLeft);
        g->setClip(left, 0, width, height);
        if (sliding) {
            drawImageIDNoTransform(g, boxSegment, 0, left - e, 0, kAnchorTopLeft);
            drawLines(*this, g, previous_question_lines, left - e + border, linesTop(previous_question_lines), fh,
                kAnchorTopLeft);
        }
        clipReset(g);
    }

    // Answer timer (only with the timer option): the dots vanish one by one from dot 0 as time runs out.
    if (drawFadingSegment(g, game_segments, kSegmentTimer, 0, getParam(PARAM_BG_2_Y), false)) {
        if (options && (*options)[OPTION_TIMER_ON]) {
            const int first = max(0, kTimerDots - 13 * time_left_ms / QUESTION_TIMER_MAX_MS);
            for (int i = first; i < kTimerDots; ++i)
                drawImageIDNoTransform(g, timer_dot, 0, getParam((*timer_dot_positions)[2 * i]),
                    getParam((*timer_dot_positions)[2 * i + 1] + TIMER_DOT_TOP), kAnchorTopLeft);
        }
        clipReset(g);
    }

    // Answers. While a new question slides in, the buttons change over top first near the end of the slide.
    if (drawFadingSegment(g, game_segments, kSegmentAnswers, getParam(PARAM_BG_3_X), getParam(PARAM_BG_1_H), false)) {
        const bool sliding = slide_active && question_countdown > 0;
        const int half = question_countdown / 2;
        const int x = getParam(PARAM_ANSWER_BUTTONS_LEFT);
        for (int i = 0; i < kAnswers; ++i) {
            const int slot = i + 1;
            const bool old = sliding && 3 - i < half;
            const bool switching = sliding && 3 - i == half;
            JavaPtr<QuizStringRows> rows = old ? previous_answer_lines : answer_lines;
            JavaPtr<QuizFlags> removed = old ? previous_ghosted : ghosted;
            const bool isGhosted = removed && (*removed)[i];
            const int y = answerButtonY(i);
            if (!isGhosted) {
                int look;
                if (infoBox)
                    look = answer_button_normal;
                else if (chosen_answer == i)
                    look = slot == correct_slot ? answer_button_correct : answer_button_wrong;
                else if (chosen_answer == -1)
                    look = time_left_ms == 0 ? answer_button_wrong
                        : switching || (finger_down && pointerOverImage(answer_button_click, x, y))
                        ? answer_button_click
                        : answer_button_normal;
                else
                    look = slot == correct_slot ? answer_button_correct : answer_button_normal;
                drawImageIDNoTransform(g, look, 0, x, y, kAnchorTopLeft);
            }
            JavaPtr<StringArray> lines = rows ? JavaPtr<StringArray>((*rows)[i]) : JavaPtr<StringArray>();
            drawLines(*this, g, lines, x + answer_button_width / 2,
                y + answer_button_height / 2 - ((linesCount(lines) * fh) >> 1), fh, kAnchorTopCentre);
            if (isGhosted)
                drawImageIDNoTransform(g, answer_button_ghosted, 0, x, y, kAnchorTopLeft);
        }
        clipReset(g);
    }

    if (infoBox) {
        const int backX = getParam(PARAM_WEB_BACK_LEFT);
        const int backY = getParam(PARAM_WEB_BACK_TOP);
        drawImageIDNoTransform(g, web_base_strip, 0, 0, getParam(kStripTop), kAnchorTopLeft);
        if (finger_down && pointerOverImage(web_base_back_icon_click, backX, backY))
            drawImageIDNoTransform(g, web_base_back_icon_click, 0, backX, backY, kAnchorTopLeft);
        // The box's first cell, whatever the answers' loop left behind.
        drawImageIDNoTransform(
            g, game_infobox, 0, getParam(PARAM_INFOBOX_TOP_X), getParam(PARAM_INFOBOX_TOP_Y), kAnchorTopLeft);
        drawLines(*this, g, info_lines, getParam(PARAM_SCREEN_XCENTRE),
            getParam(kInfoBoxCentreY) - ((linesCount(info_lines) * fh) >> 1), fh, kAnchorTopCentre);
        clipReset(g);
        return;
    }

    // Bottom bar: the lit look of the button under the finger, and the HINT and SKIP counts.
    if (drawFadingSegment(g, game_segments, kSegmentBar, 0, getParam(PARAM_BG_4_Y), false)) {
        const int top = getParam(PARAM_MENU_BUTTONS_TOP);
        for (int i = BUTTON_HINT; i <= BUTTON_MENU; ++i) {
            const int x = bottomButtonX(i);
            if (finger_down && pointerOverBottomButton(i))
                drawImageIDNoTransform(g, slotAt(game_buttons, i), 0, x, top, kAnchorTopLeft);
            if (i != BUTTON_HINT && i != BUTTON_SKIP)
                continue;
            const int count = test ? (i == BUTTON_HINT ? hints : skips) : 0;
            const int badgeX = x + getParam(PARAM_MENU_BUTTON_WIDTH);
            drawImageIDNoTransform(
                g, slotAt(number_icons, std::clamp(count, 0, kCountBadges - 1)), 0, badgeX, top, kAnchorCentre);
            if (i == BUTTON_HINT ? hint_earned_flash : skip_earned_flash)
                drawImageIDNoTransform(g, icon_number_flash, 0, badgeX, top, kAnchorCentre);
        }
        clipReset(g);
    }
}
