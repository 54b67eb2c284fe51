#include "javax/microedition/lcdui/Ticker.h"
#include "LCDUI.h"
#include "javax/microedition/lcdui/LcduiLock.h"

namespace javax::microedition::lcdui {

using java::lang::String;

Ticker* Ticker::TOLVinvokeconstructor(JavaPtr<String> str)
{
    Object::TOLVinvokeconstructor();
    setString(str);
    totalTickedTimeMS.store(0);
    // The registration's temporary reference must not take the count of this object, still being made, to
    // zero when it goes.
    refCount.fetch_add(1);
    LCDUI_DisplayAddTicker(JavaPtr<Ticker>(this));
    refCount.fetch_sub(1);
    return this;
}

JavaPtr<String> Ticker::getString()
{
    LcduiGuard ui(lcduiLock());
    return string;
}

void Ticker::setString(JavaPtr<String> str)
{
    LcduiGuard ui(lcduiLock());
    string = str;
    drawableString = str ? str->replace('\n', ' ') : nullptr;
}

void Ticker::tick(int64_t ms) { totalTickedTimeMS.fetch_add(ms); }
int64_t Ticker::getTotalTickedTimeMS() { return totalTickedTimeMS.load(); }

JavaPtr<String> Ticker::getDrawableString()
{
    LcduiGuard ui(lcduiLock());
    return drawableString;
}

} // namespace javax::microedition::lcdui
