#pragma once
// JArray: the array class template. A 32-bit length and zero-filled element storage (a reader about to fill a
// primitive array whole may ask for it unzeroed, tolv::uninitialised). Element access through
// operator[] is checked and throws ArrayIndexOutOfBoundsException; code inside the runtime that copies whole
// ranges after checking them itself uses span() for the raw storage.
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/Object.h"
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace tolv {

template <class T> struct PrimitiveArrayTraits;
#define TOLV_PRIMITIVE_ARRAY(T, Name, Id)                                                                              \
    template <> struct PrimitiveArrayTraits<T> {                                                                       \
        static constexpr const char* name = Name;                                                                      \
        static constexpr int32_t id = Id;                                                                              \
    };
TOLV_PRIMITIVE_ARRAY(bool, "[Z", 1)
TOLV_PRIMITIVE_ARRAY(signed char, "[B", 2)
TOLV_PRIMITIVE_ARRAY(unsigned short, "[C", 3)
TOLV_PRIMITIVE_ARRAY(short, "[S", 4)
TOLV_PRIMITIVE_ARRAY(int, "[I", 5)
TOLV_PRIMITIVE_ARRAY(long long, "[J", 6)
TOLV_PRIMITIVE_ARRAY(float, "[F", 7)
TOLV_PRIMITIVE_ARRAY(double, "[D", 8)
TOLV_PRIMITIVE_ARRAY(unsigned char, "[UB", 9)
TOLV_PRIMITIVE_ARRAY(unsigned int, "[UI", 12)
TOLV_PRIMITIVE_ARRAY(unsigned long long, "[UJ", 13)
#undef TOLV_PRIMITIVE_ARRAY

template <class T> struct ReferenceElement {
    static constexpr bool isReference = false;
};
template <class X> struct ReferenceElement<JavaPtr<X, true>> {
    static constexpr bool isReference = true;
    using Element = X;
};

// Name, identifier and dimensions of an array class: a primitive array's own; an array of references takes its
// innermost element class's name and identifier and adds one dimension to an inner array's.
template <class T> struct ArrayIdentity {
    static constexpr const char* name = PrimitiveArrayTraits<T>::name;
    static constexpr int32_t id = PrimitiveArrayTraits<T>::id;
    static constexpr int32_t dims = 1;
};
template <class X> struct ArrayIdentity<JavaPtr<X, true>> {
    static constexpr int32_t innerDims()
    {
        if constexpr (requires { X::dimensionCount; })
            return X::dimensionCount;
        else
            return 0;
    }
    static constexpr const char* name = X::TOLVclassName;
    static constexpr int32_t id = X::TOLVclassTypeID;
    static constexpr int32_t dims = innerDims() + 1;
};

// Asks a primitive array for storage that is not zeroed first: only for a reader that writes every element
// before anything reads one (a whole file read into it, a range copied into it).
struct Uninitialised { };
inline constexpr Uninitialised uninitialised {};

} // namespace tolv

template <class T> class JArray : public java::lang::Object {
    using Ref = tolv::ReferenceElement<T>;

public:
    int32_t length = 0;
    // Arrays of references only: slots allocated in data, at least length. Those past length are null, so
    // append and growTo lengthen the array in place while room lasts.
    int32_t allocated = 0;
    T* data = nullptr;

    static constexpr const char* TOLVclassName = tolv::ArrayIdentity<T>::name;
    static constexpr int32_t TOLVclassTypeID = tolv::ArrayIdentity<T>::id;
    static constexpr int32_t dimensionCount = tolv::ArrayIdentity<T>::dims;

    JArray() = default;
    explicit JArray(int n)
    {
        if (n <= 0)
            return;
        if constexpr (Ref::isReference) {
            data = makeSlots(n);
            length = n;
            allocated = n;
        } else {
            data = static_cast<T*>(calloc(size_t(n), sizeof(T)));
            if (data)
                length = n;
        }
    }
    JArray(int n, tolv::Uninitialised) requires(!Ref::isReference)
    {
        if (n <= 0)
            return;
        data = static_cast<T*>(malloc(size_t(n) * sizeof(T)));
        if (data)
            length = n;
    }
    JArray(const JArray&) = delete;
    JArray& operator=(const JArray&) = delete;
    ~JArray() override
    {
        if constexpr (Ref::isReference) {
            // Elements are released last first, then the storage goes.
            for (int i = length - 1; i >= 0; --i)
                data[i] = nullptr;
            freeEmptySlots(data);
        } else {
            free(data);
        }
        data = nullptr;
        length = 0;
        allocated = 0;
    }

    const char* getClassTypeName() override
    {
        arrayDimensions = dimensionCount;
        return TOLVclassName;
    }
    void* castAsTypeID(int id) override { return castAsTypeIDS(this, id); }
    static void* castAsTypeIDS(JArray* p, int id)
    {
        bool match;
        if constexpr (Ref::isReference)
            match = Ref::Element::castAsTypeIDS(nullptr, id) == nullptr;
        else
            match = id == TOLVclassTypeID;
        if (match)
            return p;
        return p ? nullptr : reinterpret_cast<void*>(~uintptr_t(0));
    }
    JArray* TOLVinvokeconstructor() { return this; }

    T& operator[](int i)
    {
        if (i < 0 || i >= length)
            throw java::lang::ArrayIndexOutOfBoundsException();
        return data[i];
    }
    // Raw storage for bulk copies whose range the caller has checked.
    T* span() { return data; }

    void append(const T& value)
    {
        if constexpr (Ref::isReference) {
            if (length == allocated) {
                T kept = value; // value may be one of the elements the reallocation moves
                reallocate(length + 1);
                data[length] = std::move(kept);
            } else {
                data[length] = value;
            }
            ++length;
        } else {
            T* grown = static_cast<T*>(malloc((size_t(length) + 1) * sizeof(T)));
            if (!grown)
                return;
            if (length)
                memcpy(grown, data, size_t(length) * sizeof(T));
            grown[length] = value;
            free(data);
            data = grown;
            ++length;
        }
    }

    // Lengthens an array of references to n null-padded elements; a shorter n changes nothing.
    void growTo(int n) requires(Ref::isReference)
    {
        if (n <= length)
            return;
        if (n > allocated)
            reallocate(n);
        length = n;
    }

    // Gives the array n elements, keeping the first ones and zeroing new ones; 0 when storage ran out.
    int reSize(int n) requires(!Ref::isReference)
    {
        if (n < 0)
            return 0;
        if (n == 0) {
            free(data);
            data = nullptr;
            length = 0;
            return 0;
        }
        T* block = static_cast<T*>(malloc(size_t(n) * sizeof(T)));
        if (!block)
            return 0;
        size_t keep = size_t(n < length ? n : length);
        if (keep)
            memcpy(block, data, keep * sizeof(T));
        if (size_t(n) > keep)
            memset(block + keep, 0, (size_t(n) - keep) * sizeof(T));
        free(data);
        data = block;
        length = n;
        return n;
    }

private:
    // Room for at least n references, doubling so that growing one slot at a time stays linear. The references
    // move into the new block rather than being counted again, and leave only nulls behind.
    void reallocate(int n) requires(Ref::isReference)
    {
        long long doubled = 2LL * allocated;
        int room = doubled > n && doubled <= 0x7FFFFFF0 ? static_cast<int>(doubled) : n;
        T* grown = static_cast<T*>(::operator new(sizeof(T) * size_t(room)));
        std::uninitialized_move_n(data, length, grown);
        std::uninitialized_value_construct_n(grown + length, room - length);
        freeEmptySlots(data);
        data = grown;
        allocated = room;
    }

    static T* makeSlots(int n) requires(Ref::isReference)
    {
        T* slots = static_cast<T*>(::operator new(sizeof(T) * size_t(n)));
        std::uninitialized_value_construct_n(slots, n);
        return slots;
    }
    // Storage whose slots are all null: a null reference's destruction does nothing, so none is run.
    static void freeEmptySlots(T* slots) noexcept requires(Ref::isReference) { ::operator delete(slots); }
};

// Throws ArrayIndexOutOfBoundsException without a message; the arguments are not used.
[[noreturn]] void throwArrayException(int, int);
void* aligned_malloc(int size, int alignment);
void aligned_free(void* p);
