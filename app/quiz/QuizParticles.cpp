// The sparks: bursts of up to 16 sprites that fly out in a fan, are bent by the device's tilt, cycle through
// four frames and die off screen or of old age. One fixed pool, integer 16.16 maths, no allocation.
#include "HookCanvas.h"
#include "javax/microedition/lcdui/Graphics.h"
#include <algorithm>

namespace {

constexpr int32_t kAlive = int32_t(0x80000000u);
constexpr int32_t kStatus = 0;
constexpr int32_t kLook = 1; // colour in the high half, frame in the low half
constexpr int32_t kAccelX = 2;
constexpr int32_t kAccelY = 3;
constexpr int32_t kVelocityX = 4;
constexpr int32_t kVelocityY = 5;
constexpr int32_t kX = 6;
constexpr int32_t kY = 7;
constexpr int32_t kMaxAge = 1200;
constexpr int32_t kGravity = 0x8000;
constexpr int32_t kTiltGain = 20;
constexpr int32_t kMarginLow = 100; // beyond the right and bottom edges
constexpr int32_t kMarginHigh = 200; // beyond the left and top edges
constexpr int kAnchorCentre = 3;

int32_t* particle(int k) { return &HookCanvas::particles[k * HookCanvas::PARTICLE_INTS]; }
bool alive(const int32_t* p) { return (p[kStatus] & kAlive) != 0; }
int32_t age(const int32_t* p) { return int16_t(p[kStatus] & 0xFFFF); }

// Frees the oldest live particle; ties go to the lowest slot. Slot 0 is the first candidate even when it is
// free, so a pool whose live particles are all newborn frees nothing.
void retireOldest()
{
    int candidate = 0;
    int32_t candidateAge = alive(particle(0)) ? std::max(0, age(particle(0))) : 0;
    for (int k = 1; k < HookCanvas::MAX_PARTICLES; ++k) {
        if (alive(particle(k)) && age(particle(k)) > candidateAge) {
            candidate = k;
            candidateAge = age(particle(k));
        }
    }
    particle(candidate)[kStatus] = 0;
}

} // namespace

void HookCanvas::reset_particles()
{
    for (int k = 0; k < MAX_PARTICLES; ++k)
        particle(k)[kStatus] = 0;
}

int HookCanvas::count_particles()
{
    int n = 0;
    for (int k = 0; k < MAX_PARTICLES; ++k)
        n += alive(particle(k)) ? 1 : 0;
    return n;
}

void HookCanvas::particle_shower(int x, int y, int colour, int count)
{
    // An empty burst has no angle to share out.
    if (count <= 0)
        return;
    const int freeSlots = MAX_PARTICLES - count_particles();
    for (int d = count - freeSlots; d > 0; --d)
        retireOldest();
    const int spread = 360 / count;
    int remaining = count;
    for (int j = 0; j < MAX_PARTICLES && remaining > 0; ++j) {
        int32_t* p = particle(j);
        if (alive(p))
            continue;
        p[kX] = int32_t(uint32_t(x) << 16);
        p[kY] = int32_t(uint32_t(y) << 16);
        const int jitter = random(spread);
        const int angle = j * spread + (spread >> 1) - jitter;
        const int s1 = 32 + random(32);
        p[kVelocityX] = sin(angle) * (256 + s1);
        const int s2 = 32 + random(32);
        p[kVelocityY] = cos(angle) * (256 + s2);
        p[kAccelX] = 0;
        p[kAccelY] = kGravity;
        p[kLook] = random(4) | int32_t(uint32_t(colour) << 16);
        p[kStatus] = kAlive;
        --remaining;
    }
}

void HookCanvas::tick_particles()
{
    const int32_t roll = tilt_roll.load(std::memory_order_relaxed);
    const int32_t pitch = tilt_pitch.load(std::memory_order_relaxed);
    const int64_t right = int64_t(PARAM_VZ_BASE_SCREEN_WIDTH.load() + kMarginLow) << 16;
    const int64_t bottom = int64_t(PARAM_VZ_BASE_SCREEN_HEIGHT.load() + kMarginLow) << 16;
    const int64_t leftTop = -(int64_t(kMarginHigh) << 16);
    for (int k = 0; k < MAX_PARTICLES; ++k) {
        int32_t* p = particle(k);
        if (!alive(p))
            continue;
        p[kX] += p[kVelocityX];
        p[kY] += p[kVelocityY];
        p[kVelocityX] += p[kAccelX];
        p[kVelocityY] += p[kAccelY];
        if (int16_t(age(p) + 1) > kMaxAge || p[kY] > bottom || p[kY] < leftTop || p[kX] > right || p[kX] < leftTop) {
            p[kStatus] &= ~kAlive;
        } else {
            p[kStatus] = (p[kStatus] & int32_t(0xFFFF0000u)) | ((p[kStatus] + 1) & 0xFFFF);
            p[kLook] = (p[kLook] & int32_t(0xFFFF0000u)) | ((p[kLook] + 1) & 3);
        }
        p[kAccelX] = (roll * kTiltGain + p[kAccelX]) >> 1;
        p[kAccelY] = (p[kAccelY] - pitch * kTiltGain) >> 1;
    }
}

void HookCanvas::render_particles(JavaPtr<javax::microedition::lcdui::Graphics> g)
{
    JavaPtr<TwinkleRows, true> sprites = twinkle_ids.load();
    if (!sprites || !g)
        return;
    for (int k = 0; k < MAX_PARTICLES; ++k) {
        const int32_t* p = particle(k);
        if (!alive(p))
            continue;
        const int colour = p[kLook] >> 16;
        const int frame = p[kLook] & 0xFFFF;
        if (colour < 0 || colour >= sprites->length)
            continue;
        JavaPtr<JArray<int>, true> row = (*sprites)[colour];
        if (!row || frame >= row->length)
            continue;
        drawImageIDNoTransform(g, (*row)[frame], 0, p[kX] >> 16, p[kY] >> 16, kAnchorCentre);
    }
}
