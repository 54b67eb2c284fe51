/*
 * Boxed character behaviour: equality holds only against another Character of equal value, and the
 * hash is the code unit itself.
 */
#include "java/lang/Character.h"

namespace java::lang {

Character::~Character() = default;

Character* Character::TOLVinvokeconstructor(unsigned short v)
{
    Object::TOLVinvokeconstructor();
    value = v;
    return this;
}

bool Character::equals(JavaPtr<Object, true> other)
{
    JavaPtr<Character, true> c = java_cast<Character>(other);
    return c && c->value == value;
}

int Character::hashCode() { return value; }

JavaPtr<String, true> Character::toString() { return String::valueOf(value); }

int Character::digit(unsigned short ch, int radix)
{
    int v = -1;
    if (ch >= '0' && ch <= '9')
        v = ch - '0';
    else if (ch >= 'A' && ch <= 'Z')
        v = ch - 'A' + 10;
    else if (ch >= 'a' && ch <= 'z')
        v = ch - 'a' + 10;
    // Example: 'z' in radix 16 gives 35, which is not below 16, so the result is -1; a non-digit's
    // -1 stays -1.
    return v < radix ? v : -1;
}

} // namespace java::lang
