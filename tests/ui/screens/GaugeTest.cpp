// Gauge: values and maxima, the bar and its arrows, the indefinite indicator's frames on an injected clock,
// keys, touches, and the lock while an alert holds it.
#include "ChoiceTestSupport.h"
#include "GraphicsTestSupport.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/IllegalStateException.h"
#include "javax/microedition/lcdui/Canvas.h"
#include "javax/microedition/lcdui/ItemCommandListener.h"
#include "platform/BuildConstants.h"

namespace {

using namespace screenstest;
using displaytest::Surface;
using java::lang::IllegalArgumentException;
using java::lang::IllegalStateException;

// A pixel counts as dark when its RGB is anything but pure white; the alpha byte is masked off.
bool dark(const Surface& s, int x, int y) { return (s.argb(x, y) & 0xFFFFFF) != 0xFFFFFF; }

// Scans the rectangle with both corners inclusive and stops at the first dark pixel.
bool anyDark(const Surface& s, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (dark(s, x, y))
                return true;
        }
    }
    return false;
}

// Blocks are the only marks whose top edge runs 8 pixels or more.
int blocksDrawn(const Surface& s)
{
    // Scans only row 0. x runs one past the width, so a run that reaches the right edge is still
    // closed and counted; runs of 3, 9 and 9 dark pixels give 2 blocks.
    int blocks = 0;
    int run = 0;
    for (int x = 0; x <= s.width; ++x) {
        if (x < s.width && dark(s, x, 0)) {
            ++run;
            continue;
        }
        // The bool adds 1 for a run of 8 or more and 0 for a shorter mark.
        blocks += run >= 8;
        run = 0;
    }
    return blocks;
}

// Fixture for the Gauge tests; most tests use the gauge, form and recorder that place() sets up,
// and released() drops all four references.
class Gauges : public ChoicesFixture {
protected:
    void released() override
    {
        form = nullptr;
        gauge = nullptr;
        recorder = nullptr;
        alert = nullptr;
    }
    // The gauge drawn alone at the origin of a white surface.
    std::unique_ptr<Surface> draw(const JavaPtr<Gauge>& g, int w, int h = 8)
    {
        // The surface is one pixel wider and taller than the w by h area passed to paint.
        auto s = std::make_unique<Surface>(w + 1, h + 1);
        g->paint(s->g, w, h);
        return s;
    }
    // An interactive gauge second on a shown form, painted once so its areas exist.
    void place(int max, int value)
    {
        gauge = jnew<Gauge>(nullptr, true, max, value);
        form = jnew<Form>(jstr("Gauge"));
        form->append(textItem("volume"));
        form->append(gauge);
        show(form);
        recorder = jnew<StateRecorder>();
        form->setItemStateListener(recorder);
        // Painting here fills in the gauge's drawnBlocks and its touch areas, which blocks(),
        // barLeft() and touch() rely on.
        paintForm();
    }
    void paintForm()
    {
        layOut(form);
        // The surface is thrown away; only the drawing state left on the gauge matters.
        Surface s(240, 320);
        canvasOf(form)->paint(s.g);
    }
    // Block count from the gauge's last paint, not computed afresh.
    int blocks() { return gauge->drawnBlocks; }
    // Left edge of the first block in content coordinates: the bar is centred with a 10-pixel
    // arrow cell on each side and 10 pixels per block. With contentWidth 200 and 10 blocks, (200 -
    // 20 - 100) / 2 + 10 = 50.
    int barLeft() { return (gauge->contentWidth - 20 - 10 * blocks()) / 2 + 10; }
    // Presses (and releases) a point of the gauge's content row.
    void touch(int contentX)
    {
        // Form coordinates of the point: the item's position plus its content offset.
        int x = gauge->x + gauge->contentX + contentX;
        // Middle of the 8-pixel bar row, centred in the content height (contentHeight 14 gives 3 +
        // 4 = 7 below contentY), then shifted by the canvas scroll offset into screen coordinates.
        int y = gauge->y + gauge->contentY + (gauge->contentHeight - 8) / 2 + 4
            - canvasOf(form)->m_screenToLogicalOffsetY();
        canvasOf(form)->pointerPressed(x, y);
        canvasOf(form)->pointerReleased(x, y);
    }

    JavaPtr<Form> form;
    JavaPtr<Gauge> gauge;
    JavaPtr<StateRecorder> recorder;
    JavaPtr<Alert> alert;
};

// One construction case: throws means an IllegalArgumentException is expected; otherwise value is
// what getValue must return.
struct ConstructCase {
    bool interactive;
    int max;
    int initial;
    bool throws;
    int value;
};

TEST_F(Gauges, ConstructionChecksAndClamps)
{
    // Interactive gauges need a positive maximum; non-interactive ones need a positive maximum or
    // INDEFINITE, and with INDEFINITE the initial value must be one of the indefinite states, so 4
    // is refused. Out-of-range initial values are clamped, so -5 gives 0 and 1000 gives 10.
    const ConstructCase cases[] = {
        { true, 0, 0, true, 0 },
        { true, Gauge::INDEFINITE, 0, true, 0 },
        { false, 0, 0, true, 0 },
        { false, -2, 0, true, 0 },
        { false, Gauge::INDEFINITE, 4, true, 0 },
        { false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING, false, Gauge::CONTINUOUS_RUNNING },
        { true, 10, -5, false, 0 },
        { true, 10, 1000, false, 10 },
        { false, 10, 1000, false, 10 },
        { false, 10, 7, false, 7 },
    };
    for (const ConstructCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.interactive) + " " + std::to_string(c.max) + " " + std::to_string(c.initial));
        if (c.throws) {
            EXPECT_THROW(jnew<Gauge>(nullptr, c.interactive, c.max, c.initial), IllegalArgumentException);
            continue;
        }
        JavaPtr<Gauge> g = jnew<Gauge>(jstr("g"), c.interactive, c.max, c.initial);
        EXPECT_EQ(g->getValue(), c.value);
        EXPECT_EQ(g->getMaxValue(), c.max);
        EXPECT_EQ(g->isInteractive(), c.interactive);
        EXPECT_EQ(text(g->getLabel()), "g");
    }
}

TEST_F(Gauges, ValuesFollowTheMaximumAndTheIndefiniteStates)
{
    JavaPtr<Gauge> g = jnew<Gauge>(nullptr, true, 10, 8);
    // Values below 0 are clamped to 0 rather than refused.
    g->setValue(-5);
    EXPECT_EQ(g->getValue(), 0);
    g->setValue(8);
    // Lowering the maximum below the value pulls the value down to it: 8 becomes 5.
    g->setMaxValue(5);
    EXPECT_EQ(g->getValue(), 5);
    // A refused maximum leaves the old one in place.
    EXPECT_THROW(g->setMaxValue(0), IllegalArgumentException);
    EXPECT_EQ(g->getMaxValue(), 5);

    JavaPtr<Gauge> progress = jnew<Gauge>(nullptr, false, 10, 4);
    // Turning into an indefinite gauge resets the value to CONTINUOUS_IDLE.
    progress->setMaxValue(Gauge::INDEFINITE);
    EXPECT_EQ(progress->getValue(), Gauge::CONTINUOUS_IDLE);
    progress->setValue(Gauge::INCREMENTAL_IDLE);
    // An ordinary number is refused while the maximum is INDEFINITE, and the value stays as it
    // was.
    EXPECT_THROW(progress->setValue(4), IllegalArgumentException);
    EXPECT_EQ(progress->getValue(), Gauge::INCREMENTAL_IDLE);
    // Back to a real maximum, the value restarts at 0.
    progress->setMaxValue(10);
    EXPECT_EQ(progress->getValue(), 0);

    JavaPtr<Gauge> steps = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::INCREMENTAL_IDLE);
    for (int i = 1; i <= 3; ++i) {
        // Each INCREMENTAL_UPDATING call advances the frame by one, with no clock involved.
        steps->setValue(Gauge::INCREMENTAL_UPDATING);
        EXPECT_EQ(steps->frame, i) << "each update moves the ball";
    }
    EXPECT_EQ(g->layoutInternal(), Item::LAYOUT_LEFT | Item::LAYOUT_EXPAND);
    g->setLayout(Item::LAYOUT_RIGHT);
    EXPECT_EQ(g->layoutInternal(), 0x801);
    EXPECT_EQ(g->getMinimumWidth(), 76);
    EXPECT_EQ(g->getPreferredHeight(), 14);
    EXPECT_TRUE(g->requiresOwnRow());
}

TEST_F(Gauges, TheRunningIndicatorAdvancesAFrameAfterEach300Milliseconds)
{
    JavaPtr<Gauge> g = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    // The first tick always advances the frame.
    g->tick(50);
    EXPECT_EQ(g->frame, 1) << "the first tick starts the animation";
    // Exactly 300 ms is not enough; more than 300 ms must have passed since the last advance.
    TestClock::now += 300;
    g->tick(50);
    EXPECT_EQ(g->frame, 1) << "not more than 300 ms yet";
    TestClock::now += 1;
    g->tick(50);
    EXPECT_EQ(g->frame, 2);
    // 18 more advances take the frame from 2 to 20, which wraps to 0, so there are frames 0 to 19.
    for (int i = 0; i < 18; ++i) {
        TestClock::now += 301;
        g->tick(50);
    }
    EXPECT_EQ(g->frame, 0) << "frame 19 is followed by frame 0";
    // Once idle, ticks leave the frame at 0 however much time passes.
    g->setValue(Gauge::CONTINUOUS_IDLE);
    TestClock::now += 5000;
    g->tick(50);
    EXPECT_EQ(g->frame, 0) << "idle";
}

TEST_F(Gauges, TheFormTicksAGaugeThatIsNotHighlighted)
{
    gauge = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    form = jnew<Form>(jstr("Busy"));
    form->append(textItem("working"));
    form->append(gauge);
    show(form);
    // The text item is appended first and keeps the highlight, so the gauge is driven only by the
    // form's ticks.
    ASSERT_NE(form->m_highlightedItem, JavaPtr<Item>(gauge));
    int before = gauge->frame;
    // Ticks come at +50 to +400 ms. The first one advances, and the next advance needs more than
    // 300 ms after it, which first happens at +400, 350 ms later: two frames.
    for (int i = 0; i < 8; ++i) {
        TestClock::now += 50;
        Display::tickLCDUI(50);
    }
    EXPECT_EQ(gauge->frame, before + 2) << "at the first tick and 350 ms later";
}

// One bar case: the gauge is painted width pixels wide and must show blocks blocks and the given
// arrows.
struct BarCase {
    int max;
    int value;
    int width;
    int blocks;
    bool leftArrow;
    bool rightArrow;
};

TEST_F(Gauges, BlockCountsAndArrows)
{
    // The rows agree with one block per unit of the maximum, capped by the room left after the two
    // 10-pixel arrow cells: max 10 at width 200 gives 10, max 100 gives (200 - 20) / 10 = 18, max
    // 50 at width 70 gives 5. The left arrow is missing at 0 and the right one at the maximum.
    const BarCase cases[] = {
        { 10, 5, 200, 10, true, true },
        { 100, 50, 200, 18, true, true },
        { 10, 0, 200, 10, false, true },
        { 10, 10, 200, 10, true, false },
        { 3, 1, 70, 3, true, true },
        { 50, 1, 70, 5, true, true },
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.max) + " at " + std::to_string(c.width));
        JavaPtr<Gauge> g = jnew<Gauge>(nullptr, true, c.max, c.value);
        auto s = draw(g, c.width);
        EXPECT_EQ(blocksDrawn(*s), c.blocks);
        // x0 is the left arrow cell and barEnd the first pixel after the last block; for 10 blocks
        // at width 200 these are 40 and 150.
        int x0 = (c.width - 20 - 10 * c.blocks) / 2;
        int barEnd = x0 + 10 + 10 * c.blocks;
        EXPECT_EQ(anyDark(*s, x0, 0, x0 + 8, 8), c.leftArrow);
        EXPECT_EQ(anyDark(*s, barEnd + 1, 0, barEnd + 8, 8), c.rightArrow);
        // Filled blocks scale down: 18 * 50 / 100 = 9, while 5 * 1 / 50 = 0, so that case skips
        // the filled check.
        int filled = c.blocks * c.value / c.max;
        if (filled > 0) {
            EXPECT_TRUE(dark(*s, x0 + 10 + 4, 4)) << "the first block is filled";
        }
        if (filled < c.blocks) {
            EXPECT_FALSE(dark(*s, x0 + 10 + 10 * (c.blocks - 1) + 4, 4)) << "the last block is open";
        }
    }
    JavaPtr<Gauge> progress = jnew<Gauge>(nullptr, false, 10, 0);
    auto s = draw(progress, 200);
    // At width 200 and 10 blocks the arrow cell would span 40 to 49; a non-interactive gauge
    // leaves 0 to 48 white.
    EXPECT_FALSE(anyDark(*s, 0, 0, 48, 8)) << "no arrows without interaction";
    // x 50 is the top edge of the first block, drawn in the inactive foreground colour.
    EXPECT_EQ(s->argb(50, 0) & 0xFFFFFF, uint32_t(LCDUI_COLOR_FOREGROUND_INACTIVE));
}

TEST_F(Gauges, TheBallBouncesBetweenTheEnds)
{
    JavaPtr<Gauge> g = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    auto atFrame0 = draw(g, 100, 20);
    // In a 100x20 area, frame 0 puts the ball near the right end and leaves the left end empty.
    EXPECT_TRUE(anyDark(*atFrame0, 93, 4, 97, 6)) << "frame 0 at the right end";
    EXPECT_FALSE(anyDark(*atFrame0, 3, 4, 7, 6));
    g->frame = 10;
    auto atFrame10 = draw(g, 100, 20);
    EXPECT_TRUE(anyDark(*atFrame10, 3, 4, 7, 6)) << "frame 10 at the left end";
    // Middle of the line along the row; it is drawn in the active foreground colour while running
    // and in the inactive one when idle.
    EXPECT_EQ(atFrame10->argb(50, 10) & 0xFFFFFF, uint32_t(LCDUI_COLOR_FOREGROUND)) << "the line, running";
    g->setValue(Gauge::CONTINUOUS_IDLE);
    auto idle = draw(g, 100, 20);
    EXPECT_EQ(idle->argb(50, 10) & 0xFFFFFF, uint32_t(LCDUI_COLOR_FOREGROUND_INACTIVE));
    EXPECT_FALSE(anyDark(*atFrame10, 5, 8, 7, 9)) << "one ring only";
    g->setValue(Gauge::INCREMENTAL_UPDATING);
    auto incremental = draw(g, 100, 20);
    EXPECT_TRUE(anyDark(*incremental, 0, 0, 99, 20));
}

TEST_F(Gauges, KeysMoveAnInteractiveValueAndKeepTheFocus)
{
    place(10, 0);
    // The text item is highlighted first, so DOWN moves the highlight onto the gauge.
    pressAndRelease(form, CanvasKeyCodes::KEY_DOWN);
    ASSERT_EQ(form->m_highlightedItem, JavaPtr<Item>(gauge));
    // LEFT at 0 changes nothing, sends no state change and does not let the focus leave.
    pressAndRelease(form, CanvasKeyCodes::KEY_LEFT);
    EXPECT_EQ(gauge->getValue(), 0);
    EXPECT_EQ(recorder->changes, 0) << "LEFT at 0";
    EXPECT_EQ(form->m_highlightedItem, JavaPtr<Item>(gauge)) << "and the gauge keeps the focus";
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    pressAndRelease(form, CanvasKeyCodes::KEY_RIGHT);
    EXPECT_EQ(gauge->getValue(), 2);
    EXPECT_EQ(recorder->changes, 2);
    // UP and DOWN return false, so vertical keys move the focus off the gauge.
    EXPECT_FALSE(gauge->traverse(Canvas::UP, 240, 300, new JArray<int>(4)));
    EXPECT_FALSE(gauge->traverse(Canvas::DOWN, 240, 300, new JArray<int>(4)));
    gauge->setValue(10);
    // RIGHT at the maximum still returns true and keeps the focus, but sends no notification.
    EXPECT_TRUE(gauge->traverse(Canvas::RIGHT, 240, 300, new JArray<int>(4)));
    EXPECT_EQ(recorder->changes, 2) << "RIGHT at the maximum";

    JavaPtr<Gauge> progress = jnew<Gauge>(nullptr, false, 10, 3);
    // A non-interactive gauge ignores RIGHT, and an indefinite one returns false.
    progress->traverse(Canvas::RIGHT, 240, 300, new JArray<int>(4));
    EXPECT_EQ(progress->getValue(), 3);
    JavaPtr<Gauge> busy = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    EXPECT_FALSE(busy->traverse(Canvas::RIGHT, 240, 300, new JArray<int>(4)));
}

TEST_F(Gauges, ABarTouchMapsItsBlockOntoTheWholeRange)
{
    place(100, 0);
    int n = blocks();
    // With more than 10 and fewer than 100 blocks, each block covers several values, so the
    // mapping below is tested.
    ASSERT_GT(n, 10);
    ASSERT_LT(n, 100);
    for (int block : { 0, n / 2, n - 1 }) {
        SCOPED_TRACE(block);
        // Pressing the middle of block b sets (b + 1) * 100 / n, rounded down; with 18 blocks,
        // blocks 0, 9 and 17 give 5, 55 and 100.
        touch(barLeft() + 10 * block + 4);
        EXPECT_EQ(gauge->getValue(), (block + 1) * 100 / n);
    }
    EXPECT_EQ(gauge->getValue(), 100) << "the last block is the maximum";
    // A press on the right arrow cell at the maximum keeps 100.
    touch(barLeft() + 10 * n + 4);
    EXPECT_EQ(gauge->getValue(), 100) << "clamped";
}

TEST_F(Gauges, ArrowAreasFollowTheArrows)
{
    place(10, 0);
    int x0 = barLeft() - 10;
    // At 0 no left arrow was drawn, so its cell has no touch area and the press does nothing.
    touch(x0 + 4);
    EXPECT_EQ(gauge->getValue(), 0);
    touch(barLeft() + 10 * blocks() + 4);
    EXPECT_EQ(gauge->getValue(), 1) << "the right arrow";
    EXPECT_EQ(recorder->changes, 1);
    // Repainting draws the left arrow now that the value is 1, and only then does its cell react.
    paintForm();
    touch(x0 + 4);
    EXPECT_EQ(gauge->getValue(), 0) << "the left arrow drawn since has its area";
    paintForm();
    // Back at 0 the next paint leaves the left arrow out again.
    EXPECT_FALSE(gauge->drawnLeftArrow);

    JavaPtr<Gauge> progress = jnew<Gauge>(nullptr, false, 10, 3);
    // Events sent straight to the areas of a non-interactive gauge leave its value alone.
    progress->touchscreenAreaEvent(progress->rightArea, 0, 1, 1, 0, 0, true);
    progress->touchscreenAreaEvent(progress->gaugeArea, 2, 50, 1, 0, 0, true);
    EXPECT_EQ(progress->getValue(), 3) << "touches leave a progress gauge alone";
}

TEST_F(Gauges, AnAlertIndicatorIsLocked)
{
    alert = jnew<Alert>(jstr("Wait"));
    JavaPtr<Gauge> g = jnew<Gauge>(nullptr, false, Gauge::INDEFINITE, Gauge::CONTINUOUS_RUNNING);
    // While an alert holds the gauge as its indicator, every label, layout, size, command and
    // listener setter throws IllegalStateException, and traverse returns false.
    alert->setIndicator(g);
    EXPECT_THROW(g->setLabel(jstr("x")), IllegalStateException);
    EXPECT_THROW(g->setLayout(0), IllegalStateException);
    EXPECT_THROW(g->setPreferredSize(-1, -1), IllegalStateException);
    JavaPtr<Command> c = jnew<Command>(jstr("c"), Command::ITEM, 1);
    EXPECT_THROW(g->addCommand(c), IllegalStateException);
    EXPECT_THROW(g->setDefaultCommand(c), IllegalStateException);
    EXPECT_THROW(g->setItemCommandListener(nullptr), IllegalStateException);
    EXPECT_FALSE(g->traverse(Canvas::LEFT, 240, 300, new JArray<int>(4)));
    g->setValue(Gauge::CONTINUOUS_IDLE);
    EXPECT_EQ(g->getValue(), Gauge::CONTINUOUS_IDLE) << "values still change";
    // Releasing the indicator unlocks the setters again.
    alert->setIndicator(nullptr);
    EXPECT_NO_THROW(g->setLabel(jstr("free")));
}

} // namespace
