/*
 * Implements System's static services: a millisecond clock anchored once to time(), bounds-checked
 * array copies for each primitive element type through one template, and property lookup. Lookup
 * answers three fixed keys itself and leaves the rest to getDeviceProperty, which consults
 * platform hooks. setSystemDeviceHooks replaces the hooks under hooksLock. Each lookup copies them
 * under that lock and calls them after releasing it.
 */
#include "java/lang/System.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/Runtime.h"
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace java::lang {

namespace {

    // Offset added to gettimeofday's milliseconds; -1 until the first currentTimeMillis call fixes
    // it.
    long long base_time = -1;
    std::once_flag baseTimeFixed;

    template <class T>
    void copyElements(JavaPtr<JArray<T>, true>& src, int srcPos, JavaPtr<JArray<T>, true>& dst, int dstPos, int length)
    {
        if (!src || !dst)
            throw NullPointerException();
        // Bounds are tested as length > size - pos, so large values cannot overflow. With srcPos
        // 2, length INT_MAX and 10 elements, 8 < INT_MAX throws, where srcPos + length would wrap.
        if (srcPos < 0 || dstPos < 0 || length < 0 || length > src->length - srcPos || length > dst->length - dstPos)
            throw ArrayIndexOutOfBoundsException();
        if (length == 0)
            return;
        T* from = src->span() + srcPos;
        T* to = dst->span() + dstPos;
        // Same array with overlapping ranges. With srcPos 2, dstPos 4 and length 5, the test reads
        // -3 < 4 < 7, so the copy runs backward.
        if (src.smart == dst.smart && srcPos - length < dstPos && dstPos < srcPos + length) {
            // Overlap within one array: move each element before it is overwritten.
            if (srcPos > dstPos) {
                for (int i = 0; i < length; ++i)
                    to[i] = from[i];
            } else {
                for (int i = length - 1; i >= 0; --i)
                    to[i] = from[i];
            }
            return;
        }
        // Distinct arrays, or ranges that do not overlap, copy in one block.
        memcpy(to, from, size_t(length) * sizeof(T));
    }

    std::mutex hooksLock;
    SystemDeviceHooks deviceHooks;

    SystemDeviceHooks currentHooks()
    {
        // The copy is taken under the lock, so callers run the hooks without holding it.
        std::lock_guard<std::mutex> guard(hooksLock);
        return deviceHooks;
    }

    std::string localeFromEnvironment()
    {
        for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
            const char* value = getenv(variable);
            if (!value || !*value)
                continue;
            std::string locale(value);
            // Keeps the text before any encoding or modifier: "de_DE.UTF-8@euro" becomes "de_DE".
            // Without either, npos keeps the whole value.
            locale = locale.substr(0, locale.find_first_of(".@"));
            // C, POSIX or an empty name stops the search rather than trying the next variable:
            // LC_ALL=C with LANG=fr_FR gives "en_US".
            if (locale.empty() || locale == "C" || locale == "POSIX")
                break;
            return locale;
        }
        return "en_US";
    }

    // key must not be null. Compares unit by unit against the bytes of name, read as unsigned.
    bool keyIs(const JavaPtr<String, true>& key, const char* name)
    {
        int n = static_cast<int>(strlen(name));
        if (key->length() != n)
            return false;
        for (int i = 0; i < n; ++i) {
            if (key->charAt(i) != static_cast<unsigned char>(name[i]))
                return false;
        }
        return true;
    }

} // namespace

long long System::currentTimeMillis()
{
    timeval now;
    gettimeofday(&now, nullptr);
    long long ms = static_cast<long long>(now.tv_sec) * 1000 + now.tv_usec / 1000;
    // The first call sets base_time = time()*1000 - ms, so its answer is time() in whole
    // milliseconds. If the first call sees ms 1000750 and time() 1000, then base is -750, it
    // returns 1000000, and a call 0.5 s later returns 1000500.
    std::call_once(baseTimeFixed, [ms] { base_time = static_cast<long long>(time(nullptr)) * 1000 - ms; });
    return ms + base_time;
}

void System::arraycopy(
    JavaPtr<JArray<bool>, true> src, int srcPos, JavaPtr<JArray<bool>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<signed char>, true> src, int srcPos, JavaPtr<JArray<signed char>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<short>, true> src, int srcPos, JavaPtr<JArray<short>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(JavaPtr<JArray<unsigned short>, true> src, int srcPos, JavaPtr<JArray<unsigned short>, true> dst,
    int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<int>, true> src, int srcPos, JavaPtr<JArray<int>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<long long>, true> src, int srcPos, JavaPtr<JArray<long long>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<float>, true> src, int srcPos, JavaPtr<JArray<float>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}
void System::arraycopy(
    JavaPtr<JArray<double>, true> src, int srcPos, JavaPtr<JArray<double>, true> dst, int dstPos, int length)
{
    copyElements(src, srcPos, dst, dstPos, length);
}

void System::arraycopy(JavaPtr<Object, true>, int, JavaPtr<Object, true>, int, int) { }

JavaPtr<String, true> System::getProperty(JavaPtr<String, true> key)
{
    if (!key)
        return nullptr;
    if (keyIs(key, "microedition.encoding"))
        return jstr("ISO8859-1");
    if (keyIs(key, "microedition.configuration"))
        return jstr("CLDC-1.1");
    if (keyIs(key, "microedition.profiles"))
        return jstr("MIDP-2.0");
    return getDeviceProperty(key);
}

JavaPtr<String, true> System::getDeviceProperty(JavaPtr<String, true> key)
{
    if (!key)
        return nullptr;
    SystemDeviceHooks hooks = currentHooks();
    if (keyIs(key, "microedition.locale")) {
        // "en_GB" is returned as "en-GB".
        std::string locale = hooks.getLocale ? hooks.getLocale() : localeFromEnvironment();
        for (char& c : locale) {
            if (c == '_')
                c = '-';
        }
        return jstr(locale.c_str());
    }
    if (keyIs(key, "microedition.location.version"))
        return jstr("1.0");
    if (keyIs(key, "microedition.platform")) {
        // Without an isIPhone hook the answer is iPhone, so isIPad is asked only when isIPhone
        // exists and returns false.
        if (hooks.isIPhone ? hooks.isIPhone() : true)
            return jstr("iPhone");
        if (hooks.isIPad && hooks.isIPad())
            return jstr("iPad");
        return jstr("iPod");
    }
    if (keyIs(key, "ios.retina"))
        return jstr(hooks.isRetinaDisplay && hooks.isRetinaDisplay() ? "true" : "false");
    return nullptr;
}

int System::identityHashCode(JavaPtr<Object, true> o)
{
    // On 64-bit addresses the high half is dropped, so distinct objects can share a value.
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(o.smart));
}

void System::gc() { }

void System::exit(int status) { Runtime::getRuntime()->exit(status); }

void setSystemDeviceHooks(const SystemDeviceHooks& hooks)
{
    std::lock_guard<std::mutex> guard(hooksLock);
    deviceHooks = hooks;
}

} // namespace java::lang
