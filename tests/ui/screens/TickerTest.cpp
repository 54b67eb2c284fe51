// Ticker: registered when made, advanced by every LCDUI tick, dropped at the first tick after its release.
#include "javax/microedition/lcdui/Ticker.h"
#include "ScreensTestSupport.h"

namespace {

using namespace screenstest;

// The destructor writes through gone, so gone must be pointed at a flag before the ticker is
// released.
struct Watched : Ticker {
    TOLV_CLASS(Watched, "screenstest.WatchedTicker", Ticker)
    bool* gone = nullptr;
    ~Watched() override { *gone = true; }
};

class Tickers : public ScreensFixture {
protected:
    void released() override { form = nullptr; }
    void tick(int n)
    {
        for (int i = 0; i < n; ++i)
            Display::tickLCDUI(50);
    }
    JavaPtr<Form> form;
};

// Twenty ticks of 50 ms make 1000 ms. The ticker held only by the test advances as much as the one
// set on the form.
TEST_F(Tickers, TwentyTicksMakeOneSecondShownOrNot)
{
    form = jnew<Form>(jstr("Ticking"));
    show(form);
    JavaPtr<Ticker> shown = jnew<Ticker>(jstr("shown"));
    JavaPtr<Ticker> unshown = jnew<Ticker>(jstr("held only"));
    form->setTicker(shown);
    tick(20);
    EXPECT_EQ(shown->getTotalTickedTimeMS(), 1000);
    EXPECT_EQ(unshown->getTotalTickedTimeMS(), 1000);
    form->setTicker(nullptr);
}

TEST_F(Tickers, ADroppedTickerGoesAtTheNextTick)
{
    form = jnew<Form>(jstr("Ticking"));
    show(form);
    bool gone = false;
    {
        JavaPtr<Watched> t = jnew<Watched>(jstr("bye"));
        t->gone = &gone;
        // The only reference is released at the end of this block.
        tick(1);
    }
    EXPECT_FALSE(gone) << "not at once";
    // The next tick destroys the ticker and lowers the active count by one.
    int before = Display::numActiveTickers.load();
    tick(1);
    EXPECT_TRUE(gone);
    EXPECT_EQ(Display::numActiveTickers.load(), before - 1);
}

TEST_F(Tickers, DrawableTextHasSpacesForLineFeeds)
{
    // Line feeds become spaces only in the drawable text, and a null text gives null for both
    // getters.
    JavaPtr<Ticker> t = jnew<Ticker>(jstr("a\nb\nc"));
    EXPECT_EQ(text(t->getDrawableString()), "a b c");
    EXPECT_EQ(text(t->getString()), "a\nb\nc");
    t->setString(jstr("x\ny"));
    EXPECT_EQ(text(t->getDrawableString()), "x y");
    JavaPtr<Ticker> none = jnew<Ticker>(nullptr);
    EXPECT_EQ(none->getString(), nullptr);
    EXPECT_EQ(none->getDrawableString(), nullptr);
}

} // namespace
