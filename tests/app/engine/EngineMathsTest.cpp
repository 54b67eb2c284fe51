// Fixed-point maths, the generator and resolution scaling, against values worked out by hand.
#include "EngineTestSupport.h"
#include <climits>

namespace enginetest {
namespace {

    // The actual and expected values are held as long long, so results of int and 64-bit functions
    // go in the same table.
    struct Case {
        const char* what;
        long long actual;
        long long expected;
    };

    TEST(EngineMaths, KnownValues)
    {
        // Fixed point here is value times 1024: iToF(-3) is -3072. Fixed radians put pi at 3217
        // and pi/2 at 1608, and FradToFDeg(3217) gives 184320, which is 180 times 1024. FToi
        // truncates towards zero (-1.5 gives -1), while FToiNearest takes halves away from zero.
        // vectorToFRad(x, y) measures from the positive y axis, turning positive towards positive
        // x: (1, 0) gives pi/2 and (-1, 0) gives -pi/2.
        const Case cases[] = {
            { "FToi(-1536)", HookCanvas::FToi(-1536), -1 },
            { "FToiNearest(-1536)", HookCanvas::FToiNearest(-1536), -2 },
            { "FToiNearest(1536)", HookCanvas::FToiNearest(1536), 2 },
            { "FToiNearest(1535)", HookCanvas::FToiNearest(1535), 1 },
            { "iToF(-3)", HookCanvas::iToF(-3), -3072 },
            { "Fmul(-1.5, 2)", HookCanvas::Fmul(-1536, 2048), -3072 },
            { "Fmul(-1, 1/1024) rounds towards zero", HookCanvas::Fmul(-1024, 1), -1 },
            { "FmulToLong(2^20, 2^20)", HookCanvas::FmulToLong(1 << 20, 1 << 20), 1LL << 30 },
            { "Fdiv(3, -2)", HookCanvas::Fdiv(3072, -2048), -1536 },
            { "sqrt(16)", HookCanvas::sqrt(16), 4 },
            { "sqrt(1000000)", HookCanvas::sqrt(1000000), 1000 },
            { "sqrt(-5)", HookCanvas::sqrt(-5), -5 },
            { "cbrt(27)", HookCanvas::cbrt(27), 3 },
            { "cbrt(1000000)", HookCanvas::cbrt(1000000), 100 },
            { "cbrt(INT_MAX)", HookCanvas::cbrt(INT_MAX), 1290 },
            { "Fsqrt(4.0)", HookCanvas::Fsqrt(4096), 2048 },
            { "Fsqrt(1600.0)", HookCanvas::Fsqrt(1600 << 10), 40 << 10 },
            { "Fcbrt(8.0)", HookCanvas::Fcbrt(8192), 2048 },
            { "Fcbrt(1000.0)", HookCanvas::Fcbrt(1000 << 10), 10 << 10 },
            { "Fcbrt(8000.0)", HookCanvas::Fcbrt(8000 << 10), 20 << 10 },
            { "Fsin(0)", HookCanvas::Fsin(0), 0 },
            { "Fsin(pi/2)", HookCanvas::Fsin(1608), 1024 },
            { "Fcos(0)", HookCanvas::Fcos(0), 1024 },
            { "Fcos(pi)", HookCanvas::Fcos(3217), -1024 },
            { "Fsin(pi/2 + 2pi)", HookCanvas::Fsin(1608 + 6434), 1024 },
            { "sin(90)", HookCanvas::sin(90), 1025 },
            { "sin(30)", HookCanvas::sin(30), 512 },
            { "sin(-90): the shift floors x to -1609", HookCanvas::sin(-90), -1023 },
            { "sin(450)", HookCanvas::sin(450), 1025 },
            { "cos(0)", HookCanvas::cos(0), 1024 },
            { "cos(90)", HookCanvas::cos(90), 0 },
            { "cos(180)", HookCanvas::cos(180), -1000 },
            { "FradToFDeg(pi)", HookCanvas::FradToFDeg(3217), 184320 },
            { "FradToFDeg(-pi)", HookCanvas::FradToFDeg(-3217), -184320 },
            { "FdegToFRad(180)", HookCanvas::FdegToFRad(184320), 3217 },
            { "idegToFRad(-90)", HookCanvas::idegToFRad(-90), -1609 },
            { "FradToiDeg(pi/2)", HookCanvas::FradToiDeg(1608), 90 },
            { "FsinFromiDeg(90)", HookCanvas::FsinFromiDeg(90), 1024 },
            { "vectorToFRad(0, 1)", HookCanvas::vectorToFRad(0, 1), 0 },
            { "vectorToFRad(1, 0)", HookCanvas::vectorToFRad(1, 0), 1608 },
            { "vectorToFRad(0, -1)", HookCanvas::vectorToFRad(0, -1), 3217 },
            { "vectorToFRad(-1, 0)", HookCanvas::vectorToFRad(-1, 0), -1608 },
            { "vectorToFRad(0, 0)", HookCanvas::vectorToFRad(0, 0), 0 },
            { "vectorToiDeg(1, 1)", HookCanvas::vectorToiDeg(1, 1), 45 },
            { "vectorToiDeg(-7, -7)", HookCanvas::vectorToiDeg(-7, -7), -135 },
            { "abs(INT_MIN) wraps", HookCanvas::abs(INT_MIN), INT_MIN },
        };
        for (const Case& c : cases)
            EXPECT_EQ(c.actual, c.expected) << c.what;
    }

    TEST(EngineMaths, ExtremeInputsGiveAnswersNotFaults)
    {
        // The most negative int has no positive twin in 32 bits; these must still end and stay in range.
        int degrees = HookCanvas::FradToFDeg(INT_MIN);
        EXPECT_LE(degrees, 0);
        // -368640 is -360 degrees in fixed point, so the result stays inside one turn.
        EXPECT_GT(degrees, -368640);
        EXPECT_EQ(HookCanvas::vectorToFRad(INT_MIN, INT_MIN), HookCanvas::vectorToFRad(-7, -7));
        EXPECT_EQ(HookCanvas::vectorToFRad(0, INT_MIN), 3217);
        EXPECT_GE(HookCanvas::Fsin(INT_MIN), -1025);
        EXPECT_LE(HookCanvas::Fcos(INT_MAX), 1025);
        // In C++, INT_MIN % 360 is -128, so the degree sine must reduce the angle the same way.
        EXPECT_EQ(HookCanvas::sin(INT_MIN), HookCanvas::sin(INT_MIN % 360));
        // -(1 << 21) is INT_MIN / 1024, the integer part of the most negative fixed value.
        EXPECT_EQ(HookCanvas::FToi(INT_MIN), -(1 << 21));
    }

    TEST(EngineMaths, TheGeneratorStepsA48BitSeed)
    {
        // After seed 0, random(0) leaves 0xB, which is 0 times 0x5DEECE66D plus 0xB. So each call
        // takes one multiply-add step before it uses the bound.
        HookCanvas::setRandomNumberSeed(0);
        EXPECT_EQ(HookCanvas::random(0), 0);
        EXPECT_EQ(HookCanvas::random_seed.load(), 0xB) << "random(0) still advances the seed";
        // The next seed: (0xB * 0x5DEECE66D + 0xB) mod 2^48 = 0x40942DE6BA, whose bits from 17 up are 2116118.
        EXPECT_EQ(HookCanvas::random(1000000007), 2116118);
        EXPECT_EQ(HookCanvas::random_seed.load(), 0x40942DE6BA);
        HookCanvas::setRandomNumberSeed(-1);
        // With the negative bound -10 the result still falls in 0 to 9.
        int v = HookCanvas::random(-10);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
        EXPECT_EQ(HookCanvas::random_seed.load() >> 48, 0) << "only 48 bits are kept";
    }

    // The low word counts as an unsigned 32 bits whose carry goes into the high word. This is a
    // plain TEST with no fixture reset, so the seed words are put back to 0 at the end for the
    // tests that follow.
    TEST(EngineMaths, TheIntSeedAddsWithCarry)
    {
        HookCanvas::random_seed_high = 5;
        HookCanvas::random_seed_low = -1; // 0xFFFFFFFF
        HookCanvas::randomAddToIntSeed(1);
        EXPECT_EQ(HookCanvas::random_seed_low, 0);
        EXPECT_EQ(HookCanvas::random_seed_high, 6);
        HookCanvas::randomAddToIntSeed(-1); // 0xFFFFFFFF: no carry out of 0
        EXPECT_EQ(HookCanvas::random_seed_low, -1);
        EXPECT_EQ(HookCanvas::random_seed_high, 6);
        HookCanvas::random_seed_high = 0;
        HookCanvas::random_seed_low = 0;
    }

    TEST(EngineMaths, BigEndianBytes)
    {
        JavaPtr<JArray<signed char>, true> bytes = new JArray<signed char>(10);
        // Each write returns the offset just past its four bytes, 1 to 5 and 5 to 9. The next
        // write can chain on that result.
        EXPECT_EQ(HookCanvas::writeIntToByteArray(bytes, 1, int(0x89ABCDEF)), 5);
        EXPECT_EQ(HookCanvas::writeIntToByteArray(bytes, 5, 0x01234567), 9);
        EXPECT_EQ(HookCanvas::readIntFromByteArray(bytes, 1), int(0x89ABCDEF));
        EXPECT_EQ(HookCanvas::readShortFromByteArray(bytes, 1), short(0x89AB));
        EXPECT_EQ(HookCanvas::readLongFromByteArray(bytes, 1), 0x89ABCDEF01234567LL);
        // An int at offset 7 would need bytes 7 to 10 of a 10-byte array.
        EXPECT_ANY_THROW(HookCanvas::readIntFromByteArray(bytes, 7)) << "reads past the end are refused";
    }

    class EngineParams : public EngineFixture { };

    TEST_F(EngineParams, LayoutValuesDoubleOnlyOnAHighResolutionScreen)
    {
        auto canvas = currentCanvas();
        struct Row {
            bool high;
            int value;
            int expected;
        };
        // -1 doubles to -2. 2^24 + 1 gives 2^25, not 2^25 + 2, so values past 2^24 lose their
        // lowest bits. INT_MAX stays INT_MAX instead of wrapping negative.
        const Row rows[] = {
            { false, 97, 97 },
            { true, 97, 194 },
            { true, -1, -2 },
            { true, (1 << 24) + 1, 1 << 25 },
            { true, INT_MAX, INT_MAX },
        };
        for (const Row& r : rows) {
            canvas->high_resolution.store(r.high);
            EXPECT_EQ(canvas->getParam(r.value), r.expected) << r.value;
            EXPECT_EQ(canvas->getPos(r.value), r.expected) << r.value;
        }
    }

} // namespace
} // namespace enginetest
