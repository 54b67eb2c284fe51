/*
 * Builds a Unit around a symbol string by storing the given reference. getUnit wraps that
 * constructor through jnew with no lookup or cache.
 */
#include "javax/microedition/sensor/Unit.h"

namespace javax::microedition::sensor {

Unit* Unit::TOLVinvokeconstructor(JavaPtr<::java::lang::String, true> unitSymbol)
{
    Object::TOLVinvokeconstructor();
    symbol = std::move(unitSymbol);
    return this;
}

JavaPtr<Unit, true> Unit::getUnit(JavaPtr<::java::lang::String, true> symbol) { return jnew<Unit>(symbol); }

} // namespace javax::microedition::sensor
