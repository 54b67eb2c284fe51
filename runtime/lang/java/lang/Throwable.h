#pragma once
#include "java/lang/String.h"

namespace java::lang {

// The root of every failure value. Thrown by value, caught by reference. An exception object never lives on
// the heap: it is built at the throw site and the language runtime owns the thrown copy, so it starts with a
// count of one and counted references made by a handler never take it to zero.
class Throwable : public Object {
public:
    JavaPtr<String, true> message;

    Throwable() { refCount.store(1, std::memory_order_relaxed); }
    explicit Throwable(JavaPtr<String, true> msg)
        : message(std::move(msg))
    {
        refCount.store(1, std::memory_order_relaxed);
    }
    Throwable(const Throwable&) = default;
    ~Throwable() override;

    JavaPtr<String, true> toString() override;
    TOLV_CLASS(Throwable, "java.lang.Throwable", Object)

    virtual JavaPtr<String, true> getMessage();
    virtual void printStackTrace();

    Throwable* TOLVinvokeconstructor();
    Throwable* TOLVinvokeconstructor(JavaPtr<String, true> msg);
};

// Called last by both of Throwable's constructor bodies; does nothing.
void throwableConstructor(JavaPtr<String, true> message);

// Names the current thread in the report of an uncaught exception; the thread runtime installs it.
using ThreadNameHook = const char* (*)();
void setUncaughtThreadNameHook(ThreadNameHook hook);
// Prints "uncaught <class> on thread <name>" to stderr, flushes stdout and aborts.
[[noreturn]] void reportUncaught(const char* className);

} // namespace java::lang

// The pattern every exception class follows: no fields and no virtual operations of its own.
#define TOLV_EXCEPTION_CLASS(Name, Base, Dotted)                                                                       \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        Name() = default;                                                                                              \
        explicit Name(JavaPtr<::java::lang::String, true> msg)                                                         \
            : Base(std::move(msg))                                                                                     \
        {                                                                                                              \
        }                                                                                                              \
        Name(const Name&) = default;                                                                                   \
        ~Name() override = default;                                                                                    \
        TOLV_CLASS(Name, Dotted, Base)                                                                                 \
        Name* TOLVinvokeconstructor()                                                                                  \
        {                                                                                                              \
            Base::TOLVinvokeconstructor();                                                                             \
            return this;                                                                                               \
        }                                                                                                              \
        Name* TOLVinvokeconstructor(JavaPtr<::java::lang::String, true> msg)                                           \
        {                                                                                                              \
            Base::TOLVinvokeconstructor();                                                                             \
            message = msg;                                                                                             \
            return this;                                                                                               \
        }                                                                                                              \
    };
