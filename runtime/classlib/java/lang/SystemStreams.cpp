#include "java/io/PrintStream.h"
#include "java/lang/System.h"

// The standard streams live here because PrintStream belongs to the class library.
namespace java::lang {

JavaPtr<java::io::PrintStream, true> System::out;
JavaPtr<java::io::PrintStream, true> System::err;

void System_staticInit()
{
    System::err = jnew<java::io::PrintStream>(JavaPtr<java::io::OutputStream>());
    System::out = jnew<java::io::PrintStream>(JavaPtr<java::io::OutputStream>());
}

void System_staticDestroy()
{
    System::err = nullptr;
    System::out = nullptr;
}

} // namespace java::lang
