/*
 * Out-of-line array helpers: the index exception and an aligned allocator whose free takes only
 * pointers that aligned_malloc returned.
 */
#include "JArray.h"
#include <cstdint>

void throwArrayException(int, int) { throw java::lang::ArrayIndexOutOfBoundsException(); }

void* aligned_malloc(int size, int alignment)
{
    if (size < 0 || alignment < 1 || alignment > 128 || (alignment & (alignment - 1)))
        return nullptr;
    unsigned char* block = static_cast<unsigned char*>(malloc(size_t(size) + size_t(alignment)));
    if (!block)
        return nullptr;
    // Rounds up past block by 1 to alignment bytes, so p[-1] exists and the offset fits in a byte.
    uintptr_t aligned = (reinterpret_cast<uintptr_t>(block) + alignment) & ~uintptr_t(alignment - 1);
    unsigned char* p = reinterpret_cast<unsigned char*>(aligned);
    p[-1] = static_cast<unsigned char>(p - block);
    return p;
}

void aligned_free(void* p)
{
    if (!p)
        return;
    unsigned char* q = static_cast<unsigned char*>(p);
    free(q - q[-1]);
}
