/*
 * Holds a command's label, optional long label, type and priority. Both constructor forms reach
 * init, which checks them once, and the getters only return the stored fields.
 */
#include "javax/microedition/lcdui/Command.h"
#include "java/lang/IllegalArgumentException.h"
#include "java/lang/NullPointerException.h"

namespace javax::microedition::lcdui {

using java::lang::String;

int Command::getCommandType() { return commandType; }
JavaPtr<String> Command::getLabel() { return label; }
JavaPtr<String> Command::getLongLabel() { return longLabel; }
int Command::getPriority() { return priority; }

Command* Command::TOLVinvokeconstructor(JavaPtr<String> label, JavaPtr<String> longLabel, int commandType, int priority)
{
    Object::TOLVinvokeconstructor();
    init(label, longLabel, commandType, priority);
    return this;
}

Command* Command::TOLVinvokeconstructor(JavaPtr<String> label, int commandType, int priority)
{
    return TOLVinvokeconstructor(label, nullptr, commandType, priority);
}

void Command::init(JavaPtr<String> label, JavaPtr<String> longLabel, int commandType, int priority)
{
    if (!label)
        throw java::lang::NullPointerException();
    // Subtracting one and comparing unsigned folds both bounds into one test. Type 1 gives 0 and 8
    // gives 7, so both pass. Type 0 wraps to a huge value and 9 gives 8, so both are rejected.
    if (static_cast<unsigned>(commandType - 1) > 7u)
        throw java::lang::IllegalArgumentException();
    this->label = label;
    this->longLabel = longLabel;
    this->commandType = commandType;
    this->priority = priority;
}

} // namespace javax::microedition::lcdui
