#pragma once
// Lives with the display rather than the high-level screens: every displayable keeps an array of commands,
// and the array's element class must be complete where it is built.
#include "java/lang/String.h"

namespace javax::microedition::lcdui {

class Command : public java::lang::Object {
public:
    JavaPtr<java::lang::String> label;
    JavaPtr<java::lang::String> longLabel;
    int32_t priority = 0;
    int32_t commandType = 0;

    static constexpr int32_t SCREEN = 1;
    static constexpr int32_t BACK = 2;
    static constexpr int32_t CANCEL = 3;
    static constexpr int32_t OK = 4;
    static constexpr int32_t HELP = 5;
    static constexpr int32_t STOP = 6;
    static constexpr int32_t EXIT = 7;
    static constexpr int32_t ITEM = 8;

    TOLV_CLASS(Command, "javax.microedition.lcdui.Command", java::lang::Object)

    virtual int getCommandType();
    virtual JavaPtr<java::lang::String> getLabel();
    virtual JavaPtr<java::lang::String> getLongLabel();
    virtual int getPriority();

    Command* TOLVinvokeconstructor(
        JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> longLabel, int commandType, int priority);
    Command* TOLVinvokeconstructor(JavaPtr<java::lang::String> label, int commandType, int priority);
    // Throws NullPointerException for a null label, then IllegalArgumentException for a type outside 1 to 8.
    void init(JavaPtr<java::lang::String> label, JavaPtr<java::lang::String> longLabel, int commandType, int priority);
};

} // namespace javax::microedition::lcdui
