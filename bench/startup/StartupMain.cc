// A whole process that starts, touches the runtime once and ends: its wall time and peak memory are the
// baseline the JVM's start-up is compared with.
#include "java/lang/String.h"

int main()
{
    JavaPtr<java::lang::String> s = jstr("ready");
    return s->length() == 5 ? 0 : 1;
}
