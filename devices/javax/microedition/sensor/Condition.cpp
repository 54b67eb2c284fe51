/*
 * Creates Condition's five operator name strings at static start-up and clears them at shutdown. A
 * single table pairs each static with its text, so both passes cover the same statics.
 */
#include "javax/microedition/sensor/Condition.h"

namespace javax::microedition::sensor {

using ::java::lang::String;

JavaPtr<String, true> Condition::OP_EQUALS;
JavaPtr<String, true> Condition::OP_GREATER_THAN;
JavaPtr<String, true> Condition::OP_GREATER_THAN_OR_EQUALS;
JavaPtr<String, true> Condition::OP_LESS_THAN;
JavaPtr<String, true> Condition::OP_LESS_THAN_OR_EQUALS;

namespace {
    struct Operator {
        JavaPtr<String, true>* slot;
        const char* text;
    };
    // Each entry points at the static it fills; a new operator needs one line here and a
    // declaration in the header.
    const Operator operators[] = {
        { &Condition::OP_EQUALS, "eq" },
        { &Condition::OP_GREATER_THAN, "gt" },
        { &Condition::OP_GREATER_THAN_OR_EQUALS, "ge" },
        { &Condition::OP_LESS_THAN, "lt" },
        { &Condition::OP_LESS_THAN_OR_EQUALS, "le" },
    };
} // namespace

void Condition::Condition_staticInit()
{
    for (const Operator& op : operators)
        *op.slot = jstr(op.text);
}

void Condition::Condition_staticDestroy()
{
    // Setting each slot to null drops its string; the statics stay null until Condition_staticInit
    // runs again.
    for (const Operator& op : operators)
        *op.slot = nullptr;
}

} // namespace javax::microedition::sensor
