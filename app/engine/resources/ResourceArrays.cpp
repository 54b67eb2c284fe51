/*
 * Turns a resource's raw bytes into arrays of Java primitive types, reading each element
 * big-endian. Every method ends in decode, which splits the byte array into whole elements of one
 * fixed size. It builds each element into an unsigned 64-bit value with bigEndian and passes it to
 * a small lambda that narrows or reinterprets the bits. The getResource…Array methods fetch the
 * bytes through getResourceByteArray first, so they give null wherever it does.
 */
#include "engine/resources/ResourceHandler.h"
#include "java/lang/Double.h"
#include "java/lang/Float.h"
#include <cstdint>

namespace engine {

namespace {

    uint64_t bigEndian(const signed char* p, int size)
    {
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v = v << 8 | uint8_t(p[i]);
        return v;
    }

    // Whole elements of size bytes each, element i from bytes i x size onwards.
    template <class T, int Size, class Convert>
    JavaPtr<JArray<T>> decode(const ResourceHandler::Bytes& bytes, Convert convert)
    {
        if (!bytes)
            return nullptr;
        // Integer division drops a trailing partial element: 7 bytes at Size 4 give one element,
        // and the last three bytes are ignored.
        int n = bytes->length / Size;
        JavaPtr<JArray<T>> out = new JArray<T>(n);
        const signed char* p = bytes->span();
        for (int i = 0; i < out->length; ++i)
            out->span()[i] = convert(bigEndian(p + size_t(i) * Size, Size));
        return out;
    }

} // namespace

JavaPtr<JArray<short>> ResourceHandler::shortArrayOf(Bytes bytes)
{
    // Narrowing through uint16_t and then int16_t keeps the sign of the stored bits, so 0xFFFE
    // becomes -2.
    return decode<short, 2>(bytes, [](uint64_t v) { return short(int16_t(uint16_t(v))); });
}

JavaPtr<JArray<unsigned short>> ResourceHandler::charArrayOf(Bytes bytes)
{
    return decode<unsigned short, 2>(bytes, [](uint64_t v) { return (unsigned short)(v); });
}

JavaPtr<JArray<int>> ResourceHandler::intArrayOf(Bytes bytes)
{
    return decode<int, 4>(bytes, [](uint64_t v) { return int(int32_t(uint32_t(v))); });
}

JavaPtr<JArray<long long>> ResourceHandler::longArrayOf(Bytes bytes)
{
    return decode<long long, 8>(bytes, [](uint64_t v) { return (long long)(int64_t(v)); });
}

JavaPtr<JArray<float>> ResourceHandler::floatArrayOf(Bytes bytes)
{
    // The 32 stored bits are reinterpreted as an IEEE float, not converted from their integer
    // value.
    return decode<float, 4>(
        bytes, [](uint64_t v) { return java::lang::Float::intBitsToFloat(int(int32_t(uint32_t(v)))); });
}

JavaPtr<JArray<double>> ResourceHandler::doubleArrayOf(Bytes bytes)
{
    return decode<double, 8>(
        bytes, [](uint64_t v) { return java::lang::Double::longBitsToDouble((long long)(int64_t(v))); });
}

JavaPtr<JArray<short>> ResourceHandler::getResourceShortArray(int id) { return shortArrayOf(getResourceByteArray(id)); }
JavaPtr<JArray<unsigned short>> ResourceHandler::getResourceCharArray(int id)
{
    return charArrayOf(getResourceByteArray(id));
}
JavaPtr<JArray<int>> ResourceHandler::getResourceIntArray(int id) { return intArrayOf(getResourceByteArray(id)); }
JavaPtr<JArray<long long>> ResourceHandler::getResourceLongArray(int id)
{
    return longArrayOf(getResourceByteArray(id));
}
JavaPtr<JArray<float>> ResourceHandler::getResourceFloatArray(int id) { return floatArrayOf(getResourceByteArray(id)); }
JavaPtr<JArray<double>> ResourceHandler::getResourceDoubleArray(int id)
{
    return doubleArrayOf(getResourceByteArray(id));
}

} // namespace engine
