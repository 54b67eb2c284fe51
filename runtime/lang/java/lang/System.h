#pragma once
#include "JArray.h"
#include "java/lang/String.h"
#include <string>

namespace java::io {
class PrintStream;
}

namespace java::lang {

class System : public Object {
public:
    TOLV_CLASS(System, "java.lang.System", Object)

    // The standard streams. The class library defines them, with System_staticInit and System_staticDestroy.
    static JavaPtr<java::io::PrintStream, true> out;
    static JavaPtr<java::io::PrintStream, true> err;

    // Milliseconds since 1970: the process's first answer is time() in whole seconds, later answers add what
    // gettimeofday has counted since.
    static long long currentTimeMillis();

    // Copies length elements. Null arrays throw NullPointerException; a range outside either array throws
    // ArrayIndexOutOfBoundsException and copies nothing. Overlapping ranges of one array copy as if through a
    // temporary.
    static void arraycopy(
        JavaPtr<JArray<bool>, true> src, int srcPos, JavaPtr<JArray<bool>, true> dst, int dstPos, int length);
    static void arraycopy(JavaPtr<JArray<signed char>, true> src, int srcPos, JavaPtr<JArray<signed char>, true> dst,
        int dstPos, int length);
    static void arraycopy(
        JavaPtr<JArray<short>, true> src, int srcPos, JavaPtr<JArray<short>, true> dst, int dstPos, int length);
    static void arraycopy(JavaPtr<JArray<unsigned short>, true> src, int srcPos,
        JavaPtr<JArray<unsigned short>, true> dst, int dstPos, int length);
    static void arraycopy(
        JavaPtr<JArray<int>, true> src, int srcPos, JavaPtr<JArray<int>, true> dst, int dstPos, int length);
    static void arraycopy(
        JavaPtr<JArray<long long>, true> src, int srcPos, JavaPtr<JArray<long long>, true> dst, int dstPos, int length);
    static void arraycopy(
        JavaPtr<JArray<float>, true> src, int srcPos, JavaPtr<JArray<float>, true> dst, int dstPos, int length);
    static void arraycopy(
        JavaPtr<JArray<double>, true> src, int srcPos, JavaPtr<JArray<double>, true> dst, int dstPos, int length);
    // Untyped references: copies nothing; every caller uses a typed overload.
    static void arraycopy(JavaPtr<Object, true> src, int srcPos, JavaPtr<Object, true> dst, int dstPos, int length);

    // The fixed properties, then getDeviceProperty's; null for any other key (and for a null key).
    static JavaPtr<String, true> getProperty(JavaPtr<String, true> key);
    static JavaPtr<String, true> getDeviceProperty(JavaPtr<String, true> key);

    // The address of o's root part as 32 bits; 0 for null.
    static int identityHashCode(JavaPtr<Object, true> o);
    static void gc();
    // Asks the Runtime, whose exit does nothing: the program goes on.
    static void exit(int status);
};

// Device facts behind the device properties, supplied by the platform at start-up. Each is asked at every
// getProperty call. A missing function takes its default: an iPhone, not retina, and the locale named by
// LC_ALL, LC_MESSAGES or LANG without encoding or modifier ("en_GB"), "en_US" when those name none.
struct SystemDeviceHooks {
    bool (*isIPhone)() = nullptr;
    bool (*isIPad)() = nullptr;
    bool (*isRetinaDisplay)() = nullptr;
    // The locale identifier in the platform's own form, language and region joined by '_'.
    std::string (*getLocale)() = nullptr;
};
void setSystemDeviceHooks(const SystemDeviceHooks& hooks);

// Defined by the class library: System_staticInit makes System::err, then System::out, each a PrintStream to
// standard output; System_staticDestroy clears System::err, then System::out.
void System_staticInit();
void System_staticDestroy();

} // namespace java::lang
