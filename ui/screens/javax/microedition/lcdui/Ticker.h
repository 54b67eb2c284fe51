#pragma once
// A running line of text. The display registers every ticker when it is made, advances its running time on
// each LCDUI tick and drops it at the first tick after nothing else holds it; the core canvas draws it.
#include "java/lang/String.h"
#include <atomic>

namespace javax::microedition::lcdui {

class Ticker : public java::lang::Object {
public:
    JavaPtr<java::lang::String> string;
    JavaPtr<java::lang::String> drawableString;
    // Advanced by the tick while the application may read it.
    std::atomic<int64_t> totalTickedTimeMS { 0 };

    TOLV_CLASS(Ticker, "javax.microedition.lcdui.Ticker", java::lang::Object)
    Ticker* TOLVinvokeconstructor(JavaPtr<java::lang::String> str);

    virtual JavaPtr<java::lang::String> getString();
    virtual void setString(JavaPtr<java::lang::String> str);

    void tick(int64_t ms);
    int64_t getTotalTickedTimeMS();
    JavaPtr<java::lang::String> getDrawableString();
};

} // namespace javax::microedition::lcdui
