// The response body's storage: it grows by remapping, so the room beyond the bytes received is address space
// that is never touched, and the stream gives its pages back without the array freeing them a second time.
#include "javax/microedition/io/HttpInputStream.h"
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

using javax::microedition::io::HttpInputStream;

namespace {

long pageSize() { return sysconf(_SC_PAGESIZE); }

// Pages of the body's storage that are in memory.
long residentPages(const JavaPtr<HttpInputStream, true>& body)
{
    std::vector<unsigned char> pages(size_t(body->capacity() / pageSize()));
    EXPECT_EQ(mincore(body->buf->data, size_t(body->capacity()), pages.data()), 0);
    long resident = 0;
    for (unsigned char p : pages)
        resident += p & 1;
    return resident;
}

} // namespace

TEST(HttpBodyStorage, GrowthTouchesOnlyThePagesTheBytesFill)
{
    JavaPtr<HttpInputStream, true> body = jnew<HttpInputStream>();
    std::vector<signed char> piece(16384);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = static_cast<signed char>(i * 7);
    const long long size = (24LL << 20) + 5; // past a doubling, so the storage has room left over
    for (long long n = 0; n < size; n += static_cast<long long>(piece.size()))
        body->write(piece.data(), int(std::min<long long>(size - n, static_cast<long long>(piece.size()))));
    long filledPages = long((size + pageSize() - 1) / pageSize());
    ASSERT_EQ(body->available(), size);
    ASSERT_GT(body->capacity(), size + pageSize());
    EXPECT_LE(residentPages(body), filledPages);

    body->trim();
    EXPECT_EQ(body->capacity(), filledPages * pageSize());
    EXPECT_EQ(body->buf->length, size);
    for (long long at : { 0LL, 16383LL, 16384LL + 5, size - 1 })
        EXPECT_EQ(body->buf->data[at], static_cast<signed char>((at % 16384) * 7)) << at;
}

// The array is the stream's own: once the stream closes or goes, an array still held elsewhere is empty, and
// its end frees nothing the stream had mapped.
TEST(HttpBodyStorage, ClosingOrDroppingTheStreamEmptiesItsArray)
{
    const signed char bytes[] = { 1, 2, 3 };
    for (bool close : { true, false }) {
        SCOPED_TRACE(close ? "closed" : "dropped");
        JavaPtr<HttpInputStream, true> body = jnew<HttpInputStream>();
        body->write(bytes, 3);
        JavaPtr<JArray<signed char>, true> array = body->buf;
        ASSERT_EQ(array->length, 3);
        if (close)
            body->close();
        body = nullptr;
        EXPECT_EQ(array->length, 0);
        EXPECT_EQ(array->data, nullptr);
    }
}
