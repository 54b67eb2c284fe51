/*
 * Gives Throwable its text and constructor bodies, and installs a terminate handler at static
 * initialisation. An exception escaping any thread is then reported by class name and thread name
 * before abort. The thread runtime supplies the name through a hook; without one the report says
 * main.
 */
#include "java/lang/Throwable.h"
#include "PrintNative.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace java::lang {

Throwable::~Throwable() = default;

JavaPtr<String, true> Throwable::toString()
{
    // No message gives an empty string; otherwise the result is ":" followed by the message, with
    // no class name in front.
    if (!message)
        return new String();
    return jstr(":") + JavaPtr<Object, true>(message);
}

JavaPtr<String, true> Throwable::getMessage() { return message; }

void Throwable::printStackTrace() { print_native(toString()); }

Throwable* Throwable::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    message = nullptr;
    throwableConstructor(message);
    return this;
}

Throwable* Throwable::TOLVinvokeconstructor(JavaPtr<String, true> msg)
{
    Object::TOLVinvokeconstructor();
    message = msg;
    throwableConstructor(message);
    return this;
}

void throwableConstructor(JavaPtr<String, true>) { }

static std::atomic<ThreadNameHook> threadNameHook { nullptr };

void setUncaughtThreadNameHook(ThreadNameHook hook) { threadNameHook.store(hook); }

void reportUncaught(const char* className)
{
    ThreadNameHook hook = threadNameHook.load();
    // A hook that returns null is reported as main, just like no hook at all.
    const char* thread = hook ? hook() : nullptr;
    fprintf(stderr, "uncaught %s on thread %s\n", className, thread ? thread : "main");
    fflush(stderr);
    fflush(stdout);
    abort();
}

// No thread entry, callback or program entry catches everything; an exception that escapes ends the process
// here, after naming itself.
[[noreturn]] static void onTerminate()
{
    const char* name = "exception";
    if (std::exception_ptr ep = std::current_exception()) {
        try {
            // Rethrowing the current exception is how its type is learnt. A Throwable gives its
            // class name, a standard exception its what() text, and anything else keeps the word
            // exception.
            std::rethrow_exception(ep);
        } catch (Throwable& t) {
            name = t.getClassTypeName();
        } catch (std::exception& e) {
            name = e.what();
        } catch (...) {
        }
    }
    reportUncaught(name);
}

static const bool terminateInstalled = (std::set_terminate(onTerminate), true);
bool uncaughtHandlerInstalled() { return terminateInstalled; }

} // namespace java::lang
