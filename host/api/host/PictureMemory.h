#pragma once
// Memory for whole pictures: a screen's frame, a full-screen image's texture. Large buffers come straight from
// the kernel, aligned and advised so that it can back them with 2 MiB pages: they arrive zeroed, so nothing
// clears them again, and filling one takes a few page faults instead of one per 4 KiB. Faults are what a
// picture's first fill mostly costs, and on a virtual machine each is dear, so this is start-up time.
#include <cstddef>
#include <cstdint>

namespace host {

// True when a buffer of this many bytes is mapped from the kernel; smaller ones come from the heap.
bool picturesMapped(size_t bytes);

// bytes of zeroed memory, or null when none can be had. Give it back with freePictureMemory and the same size.
void* allocatePictureMemory(size_t bytes);
void freePictureMemory(void* memory, size_t bytes);

// An owned, zeroed picture buffer of a fixed size (movable, not copyable).
class PictureBuffer {
public:
    PictureBuffer() = default;
    // Empty when the memory cannot be had.
    explicit PictureBuffer(size_t bytes);
    ~PictureBuffer();
    PictureBuffer(PictureBuffer&& other) noexcept;
    PictureBuffer& operator=(PictureBuffer&& other) noexcept;
    PictureBuffer(const PictureBuffer&) = delete;
    PictureBuffer& operator=(const PictureBuffer&) = delete;

    uint8_t* data() const { return m_data; }
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

} // namespace host
