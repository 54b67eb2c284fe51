#include "host/PictureMemory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace host {

namespace {

    constexpr size_t kHugePage = size_t(2) << 20;

    // Whole huge pages where the buffer covers them, small pages for the rest: a part-used huge page would
    // be cleared whole.
    size_t mappedLength(size_t bytes)
    {
        static const size_t page = size_t(sysconf(_SC_PAGESIZE));
        return (bytes + page - 1) / page * page;
    }

} // namespace

bool picturesMapped(size_t bytes) { return bytes >= kHugePage; }

void* allocatePictureMemory(size_t bytes)
{
    if (!picturesMapped(bytes))
        return std::calloc(bytes, 1);
    // Mapped one huge page longer than needed, then trimmed to a start on a huge page.
    size_t length = mappedLength(bytes);
    size_t span = length + kHugePage;
    void* mapped = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    auto base = reinterpret_cast<uintptr_t>(mapped);
    uintptr_t start = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (start > base)
        munmap(mapped, start - base);
    if (base + span > start + length)
        munmap(reinterpret_cast<void*>(start + length), base + span - (start + length));
    // Only advice: without huge pages the memory is still zero and faulted in only where it is written.
    madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
}

void freePictureMemory(void* memory, size_t bytes)
{
    if (memory && picturesMapped(bytes))
        munmap(memory, mappedLength(bytes));
    else
        std::free(memory);
}

PictureBuffer::PictureBuffer(size_t bytes)
    : m_data(static_cast<uint8_t*>(allocatePictureMemory(bytes)))
    , m_size(m_data ? bytes : 0)
{
}

PictureBuffer::~PictureBuffer() { freePictureMemory(m_data, m_size); }

PictureBuffer::PictureBuffer(PictureBuffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
{
}

PictureBuffer& PictureBuffer::operator=(PictureBuffer&& other) noexcept
{
    if (this != &other) {
        freePictureMemory(m_data, m_size);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

} // namespace host
