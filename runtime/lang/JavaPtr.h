#pragma once
// JavaPtr: the counted reference through which every object is held. Two words: the object's root part (the
// counted handle) and the object seen as T. Widening is implicit; narrowing goes through the type identifier
// (java_cast) and gives null when the object is not a T.
#include "java/lang/Smart.h"
#include <cstddef>
#include <type_traits>
#include <utility>

bool instanceofArray(java::lang::Smart* s, int elementTypeID, int dims);

template <class T, bool B = true> class JavaPtr {
public:
    java::lang::Smart* smart = nullptr;
    T* typed = nullptr;

    JavaPtr() noexcept = default;
    JavaPtr(std::nullptr_t) noexcept { }
    JavaPtr(T* p)
    {
        typed = p;
        java::lang::m_RtypeSetAndAcquire(&smart, p ? rootOf(p) : nullptr, p);
    }
    // Takes over the count the caller took on p's object (countNewObject), without counting again.
    JavaPtr(T* p, java::lang::AdoptCount) noexcept
        : smart(p ? rootOf(p) : nullptr)
        , typed(p)
    {
    }
    JavaPtr(const JavaPtr& o)
    {
        typed = o.typed;
        java::lang::m_RtypeSetAndAcquire(&smart, o.smart, o.typed);
    }
    JavaPtr(JavaPtr&& o) noexcept
        : smart(o.smart)
        , typed(o.typed)
    {
        o.smart = nullptr;
        o.typed = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    JavaPtr(const JavaPtr<U, B>& o)
    {
        typed = o.typed;
        java::lang::m_RtypeSetAndAcquire(&smart, o.smart, o.typed);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    JavaPtr(JavaPtr<U, B>&& o) noexcept
        : smart(o.smart)
        , typed(o.typed)
    {
        o.smart = nullptr;
        o.typed = nullptr;
    }
    ~JavaPtr()
    {
        // The end of a synchronized block is the one release on a hot path that knows its class.
        if constexpr (std::is_same_v<T, java::lang::LockObject>)
            java::lang::releaseBlock(&smart, typed);
        else
            java::lang::m_RtypeRelease(&smart);
    }

    JavaPtr& operator=(const JavaPtr& o)
    {
        typed = o.typed;
        java::lang::assign(this, const_cast<JavaPtr*>(&o), &smart, o.smart);
        return *this;
    }
    JavaPtr& operator=(JavaPtr&& o) noexcept
    {
        if (this != &o) {
            java::lang::Smart* old = smart;
            smart = o.smart;
            typed = o.typed;
            o.smart = nullptr;
            o.typed = nullptr;
            java::lang::m_RtypeRelease(&old);
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    JavaPtr& operator=(const JavaPtr<U, B>& o)
    {
        typed = o.typed;
        java::lang::assign(this, const_cast<JavaPtr<U, B>*>(&o), &smart, o.smart);
        return *this;
    }
    // A widening temporary hands its count on rather than being copied and dropped.
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    JavaPtr& operator=(JavaPtr<U, B>&& o) noexcept
    {
        return *this = JavaPtr(std::move(o));
    }
    JavaPtr& operator=(std::nullptr_t)
    {
        typed = nullptr;
        java::lang::m_RtypeRelease(&smart);
        return *this;
    }
    JavaPtr& operator=(T* p) { return *this = JavaPtr(p); }

    T* operator->() const noexcept { return typed; }
    T& operator*() const noexcept { return *typed; }
    T* get() const noexcept { return typed; }
    explicit operator bool() const noexcept { return typed != nullptr; }

    // Element access on arrays, checked by the array itself.
    template <class I, class X = T> auto operator[](I i) const -> decltype((*std::declval<X*>())[i])
    {
        return (*typed)[i];
    }

    template <class U> static java::lang::Smart* rootOf(U* p) { return static_cast<java::lang::Smart*>(p); }
};

template <class T, class U, bool B> bool operator==(const JavaPtr<T, B>& a, const JavaPtr<U, B>& b)
{
    return a.smart == b.smart;
}
template <class T, bool B> bool operator==(const JavaPtr<T, B>& a, std::nullptr_t) { return a.typed == nullptr; }

// The object's T part, or null, without counting: the caller holds the object for as long as it looks.
template <class T> T* java_castPart(java::lang::Smart* s)
{
    if (!s)
        return nullptr;
    if constexpr (requires { T::dimensionCount; }) {
        // An array of references answers its element's identifiers, so arrays are told by their shape.
        if (!instanceofArray(s, T::TOLVclassTypeID, T::dimensionCount))
            return nullptr;
    }
    return static_cast<T*>(s->castAsTypeID(T::TOLVclassTypeID));
}

// Narrowing to a subclass or from an interface: asks the object, through its root part, for its T part.
template <class T> JavaPtr<T, true> java_cast(java::lang::Smart* s) { return JavaPtr<T, true>(java_castPart<T>(s)); }

template <class T, class U, bool B> JavaPtr<T, B> java_cast(const JavaPtr<U, B>& p) { return java_cast<T>(p.smart); }
// Narrowing a reference that is going away hands its count on when the cast succeeds; when it fails the
// argument keeps its object and the result is null.
template <class T, class U, bool B> JavaPtr<T, B> java_cast(JavaPtr<U, B>&& p)
{
    T* part = java_castPart<T>(p.smart);
    if (!part)
        return JavaPtr<T, B>();
    JavaPtr<T, B> r;
    r.smart = p.smart;
    r.typed = part;
    p.smart = nullptr;
    p.typed = nullptr;
    return r;
}
template <class T, class U, bool B> bool java_instanceof(const JavaPtr<U, B>& p)
{
    return java_castPart<T>(p.smart) != nullptr;
}
