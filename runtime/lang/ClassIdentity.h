#pragma once
// Class identity: every class carries its dotted name and a 32-bit type identifier, and answers casts by
// walking its ancestors' identifiers. The members are generated here so no class writes them by hand.
#include <cstdint>

namespace tolv {

// The platform's String hash of a class name, in wrapping 32-bit arithmetic.
constexpr int32_t typeIdOf(const char* name)
{
    uint32_t h = 0;
    for (; *name; ++name)
        h = 31u * h + static_cast<unsigned char>(*name);
    return static_cast<int32_t>(h);
}

// Records every class whose identity was generated, so a test can prove the identifiers unique.
bool registerTypeId(const char* name, int32_t id);
struct TypeIdEntry {
    const char* name;
    int32_t id;
};
const TypeIdEntry* registeredTypeIds(int* count);

template <class Self, class... Bases> struct Identity {
    static constexpr bool accepts(int id) { return id == Self::TOLVclassTypeID || (Bases::TOLVaccepts(id) || ...); }
    static void* walk(Self* p, int id)
    {
        if (id == Self::TOLVclassTypeID)
            return static_cast<void*>(p);
        void* r = nullptr;
        ((r = r ? r : Bases::TOLVwalk(static_cast<Bases*>(p), id)), ...);
        return r;
    }
    // Null p: 0 when the identifier is one of the class's, all bits set otherwise.
    static void* castStatic(Self* p, int id)
    {
        if (!p)
            return accepts(id) ? nullptr : reinterpret_cast<void*>(~uintptr_t(0));
        return walk(p, id);
    }
};

// An interface's identity. Its cast test accepts its own identifier, its ancestors', Smart's and Object's too,
// since whatever implements it is an Object: an array of an interface is an Object[]. Object's answers `p`
// unchanged. Walks from a class ask it nothing about Object: the class answers that with its Object part.
inline constexpr int32_t OBJECT_TYPE_ID = typeIdOf("java.lang.Object");

template <class Self, class... Bases> struct InterfaceIdentity : Identity<Self, Bases...> {
    static constexpr bool accepts(int id) { return id == OBJECT_TYPE_ID || Identity<Self, Bases...>::accepts(id); }
    static void* castStatic(Self* p, int id)
    {
        if (id == OBJECT_TYPE_ID)
            return static_cast<void*>(p);
        return Identity<Self, Bases...>::castStatic(p, id);
    }
};

} // namespace tolv

#define TOLV_IDENTITY_COMMON(Kind, Self, Name, Id, ...)                                                                \
public:                                                                                                                \
    static constexpr const char* TOLVclassName = Name;                                                                 \
    static constexpr int32_t TOLVclassTypeID = Id;                                                                     \
    using TOLVidentity = ::tolv::Kind<Self, __VA_ARGS__>;                                                              \
    static constexpr bool TOLVaccepts(int id) { return TOLVidentity::accepts(id); }                                    \
    static void* TOLVwalk(Self* p, int id) { return TOLVidentity::walk(p, id); }                                       \
    static void* castAsTypeIDS(Self* p, int id) { return TOLVidentity::castStatic(p, id); }                            \
    static inline const bool TOLVregistered = ::tolv::registerTypeId(Name, Id);

// A class: the identity statics plus the two virtual operations the runtime calls through the root part.
#define TOLV_CLASS_WITH_ID(Self, Name, Id, ...)                                                                        \
    TOLV_IDENTITY_COMMON(Identity, Self, Name, Id, __VA_ARGS__)                                                        \
    const char* getClassTypeName() override { return TOLVclassName; }                                                  \
    void* castAsTypeID(int id) override { return TOLVidentity::walk(this, id); }                                       \
                                                                                                                       \
public:

#define TOLV_CLASS(Self, Name, ...) TOLV_CLASS_WITH_ID(Self, Name, ::tolv::typeIdOf(Name), __VA_ARGS__)

// An interface answers casts statically but leaves the root's virtual operations alone.
#define TOLV_INTERFACE_WITH_ID(Self, Name, Id, ...)                                                                    \
    TOLV_IDENTITY_COMMON(InterfaceIdentity, Self, Name, Id, __VA_ARGS__)                                               \
                                                                                                                       \
public:

#define TOLV_INTERFACE(Self, Name, ...) TOLV_INTERFACE_WITH_ID(Self, Name, ::tolv::typeIdOf(Name), __VA_ARGS__)
