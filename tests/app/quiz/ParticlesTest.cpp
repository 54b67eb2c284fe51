// The spark pool: how a burst spreads its particles, which ones a full pool gives up, how they move, age and
// die, and that they are drawn only once the sprites are published.
#include "../engine/EngineTestSupport.h"
#include "javax/microedition/lcdui/Image.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

using enginetest::EngineFixture;
using javax::microedition::lcdui::Graphics;
using javax::microedition::lcdui::Image;

// The top bit of a slot's status word marks it live, and its low 16 bits hold the age. The cast
// through unsigned keeps the constant from being a narrowing literal.
constexpr int32_t kAlive = int32_t(0x80000000u);

// Each particle takes PARTICLE_INTS consecutive ints of the static pool. As the accessors read it:
// [0] status, [1] colour and frame, [2] and [3] accelerations, [4] and [5] velocity, [6] and [7]
// position.
int32_t* slot(int k) { return &HookCanvas::particles[k * HookCanvas::PARTICLE_INTS]; }
int32_t status(int k) { return slot(k)[0]; }
bool alive(int k) { return status(k) & kAlive; }
int age(int k) { return status(k) & 0xFFFF; }
int colour(int k) { return slot(k)[1] >> 16; }
int frame(int k) { return slot(k)[1] & 0xFFFF; }
int32_t vx(int k) { return slot(k)[4]; }
int32_t vy(int k) { return slot(k)[5]; }
// Positions are 16.16 fixed point. The arithmetic shift gives whole pixels, rounding negative
// values downwards.
int px(int k) { return slot(k)[6] >> 16; }
int py(int k) { return slot(k)[7] >> 16; }

// Direction of flight in degrees: 0 straight down the screen, 90 to the right, 180 up.
double heading(int k) { return std::atan2(double(vx(k)), double(vy(k))) * 180.0 / M_PI; }

// Shortest distance between two angles in degrees.
double angleBetween(double a, double b)
{
    // The absolute difference is reduced to 0..360, and beyond 180 the other way round is shorter.
    // For 350 and 10, d is 340, so 20 is returned.
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// A canvas whose drawing of sprites is recorded, not performed.
class SparkCanvas : public HookCanvas {
public:
    // The first field takes the image id passed in, so a test can read colour and frame from it.
    struct Drawn {
        int slot, cell, x, y, anchor;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> drawn;
    // Calls are recorded in order instead of drawn, so tests can check both the arguments and the
    // drawing order.
    void drawImageIDNoTransform(JavaPtr<Graphics>, int imageId, int cell, int x, int y, int anchor) override
    {
        drawn.push_back({ imageId, cell, x, y, anchor });
    }
};

class ParticlesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // A 320x480 base screen sets the band of survival used in the dying test.
        HookCanvas::PARAM_VZ_BASE_SCREEN_WIDTH.store(320);
        HookCanvas::PARAM_VZ_BASE_SCREEN_HEIGHT.store(480);
        // A fixed seed makes every burst's jitter the same from run to run.
        HookCanvas::setRandomNumberSeed(1234);
        canvas = jnew<SparkCanvas>();
        canvas->reset_particles();
        // The pool is zeroed after reset_particles, so every slot starts dead whatever the reset
        // leaves in it.
        for (int32_t& v : HookCanvas::particles)
            v = 0;
    }
    void TearDown() override
    {
        // twinkle_ids is static and set by the drawing test. Clearing it lets later tests start
        // without sprites.
        HookCanvas::twinkle_ids.store(nullptr);
        canvas = nullptr;
        EngineFixture::TearDown();
    }

    // A live particle in slot k with the given age, at rest at (x, y) with no acceleration.
    void place(int k, int ageValue, int x = 160, int y = 240)
    {
        int32_t* p = slot(k);
        // ageValue must fit in the 16 bits that age() reads back.
        p[0] = kAlive | ageValue;
        p[1] = 0;
        for (int i = 2; i < 6; ++i)
            p[i] = 0;
        // Whole pixels become 16.16 fixed point.
        p[6] = x << 16;
        p[7] = y << 16;
    }

    JavaPtr<SparkCanvas> canvas;
};

TEST_F(ParticlesTest, ABurstSharesTheCircleBySlotAndStartsEachParticleAtThePoint)
{
    canvas->particle_shower(100, 200, HookCanvas::TWINKLE_GREEN, 8);

    EXPECT_EQ(canvas->count_particles(), 8);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        // An exact match means live, age 0 and no other status bit set.
        EXPECT_EQ(status(k), kAlive); // age 0
        EXPECT_EQ(px(k), 100);
        EXPECT_EQ(py(k), 200);
        EXPECT_EQ(colour(k), HookCanvas::TWINKLE_GREEN);
        EXPECT_GE(frame(k), 0);
        EXPECT_LT(frame(k), 4);
        EXPECT_EQ(slot(k)[2], 0);
        // A burst starts with no sideways acceleration and a downward one of 0x8000, half a pixel
        // in 16.16.
        EXPECT_EQ(slot(k)[3], 0x8000);
        // Sector k of 45 degrees: base 45k + 22 minus a jitter of 0..44. Speeds differ slightly per axis, so
        // the heading may stray a few degrees beyond the sector.
        EXPECT_LE(angleBetween(heading(k), 45.0 * k), 22.5 + 4.0) << heading(k);
        // Dividing the 16.16 speed by 65536 gives pixels per update. The bounds allow 4 to 5 with
        // 2% slack.
        const double speed = std::hypot(double(vx(k)), double(vy(k))) / 65536.0;
        EXPECT_GT(speed, 4.0 * 0.98);
        EXPECT_LT(speed, 5.0 * 1.02);
    }
    // A burst fills free slots from 0 upwards, so slot 8 stays empty.
    EXPECT_FALSE(alive(8));
}

TEST_F(ParticlesTest, TheTwoTouchSparksLeaveDownwardsAndUpwards)
{
    // The rounds share one seed but draw new jitters each time. With two particles each sector
    // spans 180 degrees: slot 0 centres on 0 (down, so vy is not negative) and slot 1 on 180 (up).
    for (int round = 0; round < 20; ++round) {
        canvas->reset_particles();
        canvas->particle_shower(50, 50, HookCanvas::TWINKLE_WHITE, 2);
        EXPECT_GE(vy(0), 0) << "round " << round;
        EXPECT_LE(vy(1), 0) << "round " << round;
    }
}

TEST_F(ParticlesTest, AFullPoolGivesUpItsOldestParticlesLowestSlotFirst)
{
    struct Case {
        const char* what;
        std::vector<int> ages; // of slots 0..15
        int burst;
        std::vector<int> renewed; // slots holding the new particles
    };
    const std::vector<int> equal(16, 30);
    std::vector<int> oneOld(16, 30);
    // A single older slot, 9, is the one given up.
    oneOld[9] = 500;
    std::vector<int> twoOld(16, 30);
    twoOld[4] = 400;
    twoOld[12] = 400;
    // Equal ages give up the lowest slots. Of the tied 4 and 12, slot 4 goes. A burst of 20 renews
    // all 16 slots and the count stays 16.
    for (const Case& c : {
             Case { "equally old", equal, 2, { 0, 1 } },
             Case { "one oldest", oneOld, 1, { 9 } },
             Case { "tie between the oldest", twoOld, 1, { 4 } },
             Case { "more than the pool", equal, 20, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 } },
         }) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < 16; ++k)
            place(k, c.ages[size_t(k)]);

        canvas->particle_shower(10, 20, HookCanvas::TWINKLE_RED, c.burst);

        EXPECT_EQ(canvas->count_particles(), 16);
        for (int k = 0; k < 16; ++k) {
            const bool renewed = std::find(c.renewed.begin(), c.renewed.end(), k) != c.renewed.end();
            // place() puts particles at x 160, so x 10 with age 0 marks a slot the burst took.
            EXPECT_EQ(age(k) == 0 && px(k) == 10, renewed) << "slot " << k;
        }
    }
}

TEST_F(ParticlesTest, AnEmptyBurstChangesNothingAndDrawsNoRandomNumber)
{
    place(3, 7);
    // An unchanged seed shows that neither the zero nor the negative count drew a random number.
    const int64_t seed = HookCanvas::random_seed.load();

    canvas->particle_shower(10, 10, HookCanvas::TWINKLE_RED, 0);
    canvas->particle_shower(10, 10, HookCanvas::TWINKLE_RED, -3);

    EXPECT_EQ(canvas->count_particles(), 1);
    EXPECT_EQ(HookCanvas::random_seed.load(), seed);
}

TEST_F(ParticlesTest, AParticleMovesAgesAndCyclesItsFramesKeepingItsColour)
{
    place(0, 0, 100, 100);
    slot(0)[1] = (HookCanvas::TWINKLE_YELLOW << 16) | 2;
    slot(0)[4] = 3 << 16; // 3 px per update to the right
    slot(0)[5] = -(1 << 16);
    slot(0)[3] = 0x8000;

    // Position moves by the old velocity (103, 99), and then the velocity gains the 0x8000
    // acceleration.
    canvas->tick_particles();
    EXPECT_EQ(px(0), 103);
    EXPECT_EQ(py(0), 99);
    EXPECT_EQ(vy(0), -(1 << 16) + 0x8000);
    EXPECT_EQ(age(0), 1);
    EXPECT_EQ(frame(0), 3);
    EXPECT_EQ(colour(0), HookCanvas::TWINKLE_YELLOW);

    canvas->tick_particles();
    // Frame 3 wraps to 0, as a particle has four frames.
    EXPECT_EQ(frame(0), 0);
    EXPECT_EQ(age(0), 2);
}

TEST_F(ParticlesTest, WithoutTiltTheFallHalvesEachUpdateAndTiltBendsTheFlight)
{
    place(0, 0);
    slot(0)[3] = 0x8000;
    std::vector<int32_t> fall;
    for (int i = 0; i < 4; ++i) {
        // Each value is recorded before its tick, so the first entry is the starting 0x8000.
        fall.push_back(slot(0)[3]);
        canvas->tick_particles();
    }
    EXPECT_EQ(fall, (std::vector<int32_t> { 0x8000, 0x4000, 0x2000, 0x1000 }));

    canvas->tilt_roll.store(100);
    canvas->tilt_pitch.store(-50);
    // Forty updates shrink what remains of the starting fall far below the tolerance of 2.
    for (int i = 0; i < 40; ++i)
        canvas->tick_particles();
    // The accelerations settle where the halving meets the tilt's push: 20 x roll, -20 x pitch.
    EXPECT_NEAR(slot(0)[2], 2000, 2);
    EXPECT_NEAR(slot(0)[3], 1000, 2);
}

TEST_F(ParticlesTest, AParticleDiesOfAgeOrBeyondTheBandAroundTheScreen)
{
    struct Case {
        const char* what;
        int age, x, y;
        bool survives;
    };
    for (const Case& c : {
             // An age of 1199 ages to 1200 and lives, while 1200 would reach 1201 and dies. The
             // band reaches 100 px below or right of the 320x480 screen and 200 px above or left.
             Case { "age becomes 1200", 1199, 160, 240, true },
             Case { "age would become 1201", 1200, 160, 240, false },
             Case { "100 px below", 0, 160, 480 + 100, true },
             Case { "beyond 100 px below", 0, 160, 480 + 101, false },
             Case { "beyond 100 px right", 0, 320 + 101, 240, false },
             Case { "200 px above", 0, 160, -200, true },
             Case { "beyond 200 px above", 0, 160, -201, false },
             Case { "beyond 200 px left", 0, -201, 240, false },
         }) {
        SCOPED_TRACE(c.what);
        // The reset leaves slot 5 as the only particle counted.
        canvas->reset_particles();
        place(5, c.age, c.x, c.y);

        // place() gives no velocity or acceleration, so the position tested is exactly the one
        // placed.
        canvas->tick_particles();

        EXPECT_EQ(alive(5), c.survives);
        EXPECT_EQ(canvas->count_particles(), c.survives ? 1 : 0);
    }
}

TEST_F(ParticlesTest, SparksAreDrawnCentredOnceTheSpritesArePublished)
{
    place(2, 0, 40, 60);
    slot(2)[1] = (HookCanvas::TWINKLE_RED << 16) | 1;
    place(7, 0, 200, 300);
    slot(7)[1] = (HookCanvas::TWINKLE_BLUE << 16) | 3;
    JavaPtr<Graphics> g = Image::createImage(8, 8)->getGraphics();

    // Without published sprite ids nothing is drawn, even though two particles are live.
    canvas->render_particles(g);
    EXPECT_TRUE(canvas->drawn.empty()); // no sprites yet: nothing to draw with

    // Each id is 100 + 10 x colour row + frame, so the expected ids show which row and frame each
    // spark used.
    JavaPtr<HookCanvas::TwinkleRows> rows = new HookCanvas::TwinkleRows(HookCanvas::TWINKLE_COLOURS);
    for (int c = 0; c < HookCanvas::TWINKLE_COLOURS; ++c) {
        JavaPtr<JArray<int>> row = new JArray<int>(HookCanvas::TWINKLE_FRAMES);
        for (int f = 0; f < HookCanvas::TWINKLE_FRAMES; ++f)
            (*row)[f] = 100 + 10 * c + f;
        (*rows)[c] = row;
    }
    HookCanvas::twinkle_ids.store(rows);
    canvas->render_particles(g);

    // Sparks are drawn in slot order at their own positions, cell 0, with anchor 3, which is
    // HCENTER | VCENTER in lcdui Graphics.
    EXPECT_EQ(canvas->drawn, (std::vector<SparkCanvas::Drawn> { { 121, 0, 40, 60, 3 }, { 143, 0, 200, 300, 3 } }));
}

} // namespace
