/*
 * Keeps a response body in an anonymous private mapping that the stream owns, with its byte array
 * pointed at it. write grows the mapping by remapping, reserve takes a stated length up front, and
 * trim shrinks it to whole pages once the body is done. releaseStorage unmaps it and first empties
 * the array so the array never frees it. count and the array's length follow the bytes written,
 * while m_capacity is the mapping's size in whole pages.
 */
#include "javax/microedition/io/HttpInputStream.h"

#include "java/io/IOException.h"
#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace javax::microedition::io {

namespace {
    constexpr long long kFirstStorage = 16384;

    long long wholePages(long long n)
    {
        // Computed once, falling back to 4096 when sysconf reports no page size; with 4096-byte
        // pages, 5000 rounds up to 8192 and 4096 stays 4096.
        static const long long page = sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096;
        return (n + page - 1) / page * page;
    }
}

HttpInputStream::~HttpInputStream() { releaseStorage(); }

HttpInputStream* HttpInputStream::TOLVinvokeconstructor()
{
    // Starts from an empty array so that buf exists: write and reserve do nothing without it.
    ByteArrayInputStream::TOLVinvokeconstructor(new JArray<signed char>(0));
    return this;
}

int HttpInputStream::available() { return buf ? count - pos : 0; }

void HttpInputStream::close()
{
    releaseStorage();
    ByteArrayInputStream::close();
    count = 0;
    pos = 0;
    markPos = 0;
}

void HttpInputStream::write(signed char b) { write(&b, 1); }

void HttpInputStream::write(const signed char* bytes, int n)
{
    if (n <= 0 || !buf)
        return;
    long long needed = static_cast<long long>(count) + n;
    if (needed > MAX_BODY)
        throw ::java::io::IOException();
    if (needed > m_capacity) {
        // Doubling keeps the remaps few; the room beyond the bytes is address space only, never touched.
        long long room = std::min(std::max(2 * m_capacity, kFirstStorage), MAX_BODY);
        if (!resizeStorage(std::max(room, needed)))
            throw ::java::io::IOException();
    }
    memcpy(buf->data + count, bytes, size_t(n));
    count += n;
    buf->length = count;
}

bool HttpInputStream::reserve(long long n)
{
    if (!buf || n > MAX_BODY)
        return false;
    return n <= m_capacity || resizeStorage(n);
}

void HttpInputStream::trim()
{
    // Shrinks only when at least a whole page lies unused; an empty body keeps its mapping until
    // it is released.
    if (buf && m_capacity > wholePages(count) && count > 0)
        resizeStorage(count);
}

bool HttpInputStream::resizeStorage(long long n)
{
    size_t bytes = size_t(wholePages(n));
    void* storage = m_storage ? mremap(m_storage, size_t(m_capacity), bytes, MREMAP_MAYMOVE)
                              : mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (storage == MAP_FAILED)
        return false;
    m_storage = static_cast<signed char*>(storage);
    m_capacity = static_cast<long long>(bytes);
    // The array must follow every remap, because MREMAP_MAYMOVE may move the mapping to a new
    // address.
    buf->data = m_storage;
    return true;
}

// The array would free its storage with free(): it is emptied before anything can release it.
void HttpInputStream::releaseStorage()
{
    if (!m_storage)
        return;
    if (buf && buf->data == m_storage) {
        buf->data = nullptr;
        buf->length = 0;
    }
    munmap(m_storage, size_t(m_capacity));
    m_storage = nullptr;
    m_capacity = 0;
}

} // namespace javax::microedition::io
