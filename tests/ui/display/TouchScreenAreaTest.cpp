// The touch-area registry: hit tests with inclusive edges, the highest name winning, groups, press-drag-release
// tracking, replacement and removal during a press, unique base codes, and listeners that drop their own
// areas from inside the callback.
#include "javax/microedition/lcdui/TouchScreenAreaManager.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace javax::microedition::lcdui;
using M = TouchScreenAreaManager;

// One callback invocation as the manager delivers it; the defaulted equality lets a whole recorded
// sequence be checked with a single EXPECT_EQ.
struct Received {
    std::string name;
    int type, x, y, dx, dy;
    bool inside;
    bool operator==(const Received&) const = default;
};

// Lets gtest print a Received when a comparison of events fails.
std::ostream& operator<<(std::ostream& os, const Received& r)
{
    return os << r.name << " " << r.type << " (" << r.x << "," << r.y << ") d(" << r.dx << "," << r.dy << ") "
              << r.inside;
}

// Collects every event sent to listeners made from it, in the order they arrive.
struct Recorder {
    std::vector<Received> events;
    // Run inside the callback, after recording.
    std::function<void()> onEvent;

    // Static so its address can be stored in a listener as a plain function pointer; the context
    // is the Recorder given to listener().
    static void callback(
        void* context, JavaPtr<java::lang::String> name, int type, int x, int y, int dx, int dy, bool inside)
    {
        auto* self = static_cast<Recorder*>(context);
        self->events.push_back({ name->val(), type, x, y, dx, dy, inside });
        // onEvent starts empty and is only run when a test sets it, so tests can call back into
        // the manager while it is inside pointerPressed or pointerReleased.
        if (self->onEvent)
            self->onEvent();
    }
};

// The manager is a single shared instance, so it is destroyed before and after each test to start
// from an empty registry with the base-code counter back at zero.
class TouchScreenAreas : public ::testing::Test {
protected:
    void SetUp() override { M::destroy(); }
    void TearDown() override { M::destroy(); }

    // The listener keeps a raw pointer to the Recorder, which must outlive every event sent to it.
    JavaPtr<TouchScreenAreaListener> listener(Recorder& r)
    {
        return jnew<TouchScreenAreaListener>(&Recorder::callback, static_cast<void*>(&r));
    }
    // Rectangles are given as left, top, right, bottom, and areas go to the core canvas group
    // unless a group is passed.
    static void area(const char* name, int l, int t, int r, int b, const JavaPtr<TouchScreenAreaListener>& who,
        int group = M::AREA_GROUP_CORE_CANVAS)
    {
        M::registerArea(l, t, r, b, jstr(name), who, group);
    }
};

TEST_F(TouchScreenAreas, EdgesAreInclusive)
{
    Recorder r;
    auto l = listener(r);
    area("A0_box", 5, 8, 20, 20, l);
    struct Case {
        int x, y;
        bool hit;
    } cases[] = { { 5, 8, true }, { 20, 20, true }, { 20, 8, true }, { 5, 20, true }, { 21, 20, false },
        { 20, 21, false }, { 4, 10, false }, { 10, 7, false } };
    // The box is the only area, so a hit is index 0 and a miss is -1.
    for (const Case& c : cases)
        EXPECT_EQ(M::areaIndexForPoint(c.x, c.y), c.hit ? 0 : -1) << c.x << "," << c.y;
}

TEST_F(TouchScreenAreas, HighestNameWinsWhateverTheRegistrationOrder)
{
    Recorder r;
    auto l = listener(r);
    area("A0_y", 0, 0, 10, 10, l);
    area("A0_x", 0, 0, 10, 10, l);
    area("A0_z", 50, 50, 60, 60, l); // sorts last but is elsewhere
    // A0_x and A0_y both cover (5, 5) and the press goes to A0_y, although A0_x was registered
    // after it.
    EXPECT_TRUE(M::pointerPressed(5, 5));
    ASSERT_EQ(r.events.size(), 1u);
    EXPECT_EQ(r.events[0].name, "A0_y");
    EXPECT_EQ(M::areaIndexForPoint(5, 5), 1); // A0_x, A0_y, A0_z
}

TEST_F(TouchScreenAreas, OnlyTheActiveGroupIsHit)
{
    Recorder r;
    auto l = listener(r);
    // Registered only in the form items group, so it cannot be hit while the core canvas group is
    // active.
    area("item", 0, 0, 10, 10, l, M::AREA_GROUP_FORM_ITEMS);
    M::setAreaGroup(M::AREA_GROUP_CORE_CANVAS);
    EXPECT_FALSE(M::pointerPressed(5, 5));
    EXPECT_EQ(M::areaIndexForPoint(5, 5), -1);
    M::setAreaGroup(M::AREA_GROUP_FORM_ITEMS);
    EXPECT_TRUE(M::pointerPressed(5, 5));
    EXPECT_EQ(M::numInGroup(M::AREA_GROUP_FORM_ITEMS), 1);
    EXPECT_EQ(M::numInGroup(M::AREA_GROUP_CORE_CANVAS), 0);
}

TEST_F(TouchScreenAreas, PressDragReleaseCarryOffsetsAndTotals)
{
    Recorder r;
    auto l = listener(r);
    area("A0_box", 5, 8, 20, 20, l);
    EXPECT_TRUE(M::pointerPressed(10, 10));
    EXPECT_TRUE(M::pointerDragged(12, 11));
    EXPECT_TRUE(M::pointerDragged(30, 40));
    EXPECT_TRUE(M::pointerReleased(30, 40));
    // The press at (10, 10) comes to (5, 2) relative to the box's left and top edges. Drags carry
    // totals from the press point, (12, 11) giving (2, 1) and (30, 40) giving (20, 30), and keep
    // going to the area with inside false once the point leaves it. Press and release send -1 in
    // dx and dy.
    std::vector<Received> want = { { "A0_box", 0, 5, 2, -1, -1, true }, { "A0_box", 2, 7, 3, 2, 1, true },
        { "A0_box", 2, 25, 32, 20, 30, false }, { "A0_box", 1, 25, 32, -1, -1, false } };
    EXPECT_EQ(r.events, want);
    // The press is over: nothing more is sent.
    EXPECT_FALSE(M::pointerDragged(10, 10));
    EXPECT_FALSE(M::pointerReleased(10, 10));
}

TEST_F(TouchScreenAreas, PressOnNothingSendsNothing)
{
    Recorder r;
    auto l = listener(r);
    EXPECT_FALSE(M::pointerPressed(1, 1)); // empty registry
    area("A0_box", 5, 5, 9, 9, l);
    EXPECT_FALSE(M::pointerPressed(1, 1));
    EXPECT_FALSE(M::pointerDragged(6, 6));
    EXPECT_FALSE(M::pointerReleased(6, 6));
    EXPECT_TRUE(r.events.empty());
}

TEST_F(TouchScreenAreas, ReRegisteringReplacesInPlaceAndKeepsThePress)
{
    Recorder r1, r2;
    auto l1 = listener(r1);
    auto l2 = listener(r2);
    area("A0_box", 0, 0, 10, 10, l1);
    ASSERT_TRUE(M::pointerPressed(2, 3));
    // The same name replaces the existing entry, so the area count stays at one.
    area("A0_box", 100, 100, 110, 110, l2);
    EXPECT_EQ(M::m_getInstance()->m_numAreas, 1);
    // The press goes on against the rectangle and listener it was made on.
    EXPECT_TRUE(M::pointerDragged(4, 4));
    EXPECT_TRUE(M::pointerReleased(4, 4));
    EXPECT_EQ(r1.events.size(), 3u);
    EXPECT_TRUE(r1.events.back().inside);
    EXPECT_TRUE(r2.events.empty());
    // New presses see the new rectangle.
    EXPECT_FALSE(M::pointerPressed(2, 3));
    EXPECT_TRUE(M::pointerPressed(105, 105));
    EXPECT_EQ(r2.events.size(), 1u);
}

TEST_F(TouchScreenAreas, UnregisteringThePressedListenerEndsThePress)
{
    Recorder r;
    auto l = listener(r);
    area("A0_box", 0, 0, 10, 10, l);
    ASSERT_TRUE(M::pointerPressed(2, 2));
    // Removing the pressed listener's areas also ends its press.
    M::unregisterAllAreas(l);
    EXPECT_EQ(M::numInGroup(0), 0);
    area("A0_box", 0, 0, 10, 10, l); // the same name again does not revive it
    EXPECT_FALSE(M::pointerDragged(3, 3));
    EXPECT_FALSE(M::pointerReleased(3, 3));
    EXPECT_EQ(r.events.size(), 1u);
}

TEST_F(TouchScreenAreas, UnregisterByNameAndByListenerIdentity)
{
    Recorder r;
    auto a = listener(r);
    auto b = listener(r);
    area("A_1", 0, 0, 1, 1, a);
    area("A_2", 0, 0, 1, 1, a);
    area("B_1", 0, 0, 1, 1, b);
    M::unregisterArea(jstr("A_2"));
    EXPECT_EQ(M::numInGroup(0), 2);
    M::unregisterAllAreas(a);
    EXPECT_EQ(M::numInGroup(0), 1);
    // Areas are kept ordered by name, so once A_1 and A_2 are gone, B_1 is the first entry.
    EXPECT_TRUE(M::m_getInstance()->m_names->span()[0]->equals(jstr("B_1")));
    M::unregisterArea(jstr("nothing"));
    EXPECT_EQ(M::numInGroup(0), 1);
}

// A release while another group is active returns false and keeps the press, so the release is
// still delivered after switching back.
TEST_F(TouchScreenAreas, ReleaseInAnotherGroupIsRefusedAndTheCaptureStays)
{
    Recorder r;
    auto l = listener(r);
    area("A0_box", 0, 0, 10, 10, l);
    ASSERT_TRUE(M::pointerPressed(5, 5));
    M::setAreaGroup(M::AREA_GROUP_FORM_ITEMS);
    EXPECT_FALSE(M::pointerReleased(5, 5));
    M::setAreaGroup(M::AREA_GROUP_CORE_CANVAS);
    EXPECT_TRUE(M::pointerReleased(5, 5));
    ASSERT_EQ(r.events.size(), 2u);
    EXPECT_EQ(r.events[1].type, TouchScreenAreaListener::EVENT_RELEASED);
}

TEST_F(TouchScreenAreas, NullNameOrListenerRegistersNothing)
{
    Recorder r;
    // A null name or a null listener is ignored and nothing is added.
    M::registerArea(0, 0, 5, 5, nullptr, listener(r), 0);
    M::registerArea(0, 0, 5, 5, jstr("x"), nullptr, 0);
    EXPECT_EQ(M::numInGroup(0), 0);
    // A listener without a callback swallows the event; the press still counts as taken.
    area("x", 0, 0, 5, 5, jnew<TouchScreenAreaListener>(nullptr, nullptr));
    EXPECT_TRUE(M::pointerPressed(1, 1));
}

TEST_F(TouchScreenAreas, UniqueBaseCodes)
{
    Recorder r;
    auto l = listener(r);
    // Each call returns the prefix, a counter and an underscore. The first call here returns
    // DCC2_, past both codes already registered, and leaves the counter at 3. The counter is
    // shared by every prefix, so Gauge gets 3.
    area("DCC0_popup", 0, 0, 1, 1, l);
    area("DCC1_fwdsoft", 0, 0, 1, 1, l);
    EXPECT_EQ(std::string(M::getUniqueBaseCode(jstr("DCC"))->val()), "DCC2_");
    EXPECT_EQ(M::m_getInstance()->m_uniqueCounter, 3);
    EXPECT_EQ(std::string(M::getUniqueBaseCode(jstr("Gauge"))->val()), "Gauge3_");
    // Destroying the manager resets the counter as well as the areas: DCC0_ and then Gauge1_.
    M::destroy();
    EXPECT_EQ(M::numInGroup(0), 0);
    EXPECT_EQ(std::string(M::getUniqueBaseCode(jstr("DCC"))->val()), "DCC0_");
    EXPECT_EQ(std::string(M::getUniqueBaseCode(jstr("Gauge"))->val()), "Gauge1_");
}

// A listener whose only owner is the registry drops its own areas from inside its callback: the manager's
// own reference keeps it alive until the callback returns.
TEST_F(TouchScreenAreas, ListenerMayDropItsAreasInsideItsCallback)
{
    Recorder r;
    // Once l goes out of scope below, the manager holds the only reference to the listener.
    TouchScreenAreaListener* raw;
    {
        auto l = listener(r);
        raw = l.get();
        area("A0_box", 0, 0, 10, 10, l);
    }
    r.onEvent = [raw] {
        // The callback removes its own area while the manager is still inside pointerPressed.
        M::unregisterAllAreas(JavaPtr<TouchScreenAreaListener>(raw));
        EXPECT_EQ(raw->callback, &Recorder::callback); // still alive here
    };
    EXPECT_TRUE(M::pointerPressed(1, 1));
    EXPECT_EQ(M::numInGroup(0), 0);
    r.onEvent = nullptr;
    // The area is gone and the press ended with it, so the release finds nothing.
    EXPECT_FALSE(M::pointerReleased(1, 1));
}

TEST_F(TouchScreenAreas, ReleaseClearsThePressEvenWhenTheCallbackRegisters)
{
    Recorder r;
    auto l = listener(r);
    area("A0_box", 0, 0, 10, 10, l);
    // Each event registers another area from inside the callback, replacing it in place after the
    // first event.
    r.onEvent = [&] { area("A0_other", 20, 20, 30, 30, l); };
    ASSERT_TRUE(M::pointerPressed(1, 1));
    EXPECT_TRUE(M::pointerReleased(1, 1));
    r.onEvent = nullptr;
    // The first release ended the press even though the registry changed during its callback, so a
    // second release is refused.
    EXPECT_FALSE(M::pointerReleased(1, 1));
    EXPECT_EQ(M::numInGroup(0), 2);
}

} // namespace
