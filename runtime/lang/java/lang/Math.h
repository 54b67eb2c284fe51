#pragma once
// The runtime's mathematics. Sine, cosine and square root are the runtime's own reduction, polynomials and
// iteration, so their results are those of these algorithms and not of a maths library; every step is one
// IEEE double operation rounded on its own (the build forbids contracting them into fused multiply-adds).
#include "java/lang/Object.h"

namespace java::lang {

class Math : public Object {
public:
    static constexpr double E = 2.718281828459045;
    static constexpr double PI = 3.141592653589793;

    ~Math() override;
    TOLV_CLASS(Math, "java.lang.Math", Object)

    // The most negative integer is its own absolute value.
    static int abs(int a);
    static long long abs(long long a);
    static float abs(float a);
    static double abs(double a);
    // a when a > b (a < b for min), otherwise b: with a NaN the result is the second argument.
    static int max(int a, int b) { return a > b ? a : b; }
    static long long max(long long a, long long b) { return a > b ? a : b; }
    static float max(float a, float b) { return a > b ? a : b; }
    static double max(double a, double b) { return a > b ? a : b; }
    static int min(int a, int b) { return a < b ? a : b; }
    static long long min(long long a, long long b) { return a < b ? a : b; }
    static float min(float a, float b) { return a < b ? a : b; }
    static double min(double a, double b) { return a < b ? a : b; }
    // A non-finite argument gives NaN.
    static double sin(double x);
    static double cos(double x);
    static double tan(double x);
    // A negative argument or NaN gives NaN; +infinity gives +infinity.
    static double sqrt(double x);
    static double floor(double a);
    static double ceil(double x);
    static double toDegrees(double x);
    static double toRadians(double x);
};

} // namespace java::lang
