// Picture memory: zeroed buffers of any size, the large ones mapped on a huge-page boundary and given back
// with the length they were mapped with.
#include "host/PictureMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

namespace {

TEST(PictureMemory, BuffersAreZeroedWritableAndGivenBackOnce)
{
    const size_t huge = size_t(2) << 20;
    // Heap sizes, then exactly one huge page, one byte past it, a retina screen's frame and two huge pages.
    const size_t sizes[] = { 1, 4096, huge - 1, huge, huge + 1, size_t(640) * 960 * 4, 2 * huge };
    for (size_t bytes : sizes) {
        host::PictureBuffer buffer(bytes);
        ASSERT_EQ(buffer.size(), bytes);
        EXPECT_EQ(buffer.data()[0], 0) << bytes;
        EXPECT_EQ(buffer.data()[bytes / 2], 0) << bytes;
        EXPECT_EQ(buffer.data()[bytes - 1], 0) << bytes;
        std::memset(buffer.data(), 0x5A, bytes);
        EXPECT_EQ(host::picturesMapped(bytes), bytes >= huge) << bytes;
        if (host::picturesMapped(bytes)) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % huge, 0u) << bytes;
        }

        // Moved, not copied: the buffer is given back by its last owner alone.
        uint8_t* at = buffer.data();
        host::PictureBuffer moved(std::move(buffer));
        EXPECT_TRUE(buffer.empty());
        EXPECT_EQ(moved.data(), at);
        host::PictureBuffer other(16);
        other = std::move(moved);
        EXPECT_EQ(other.data(), at);
        EXPECT_EQ(other.data()[bytes - 1], 0x5A);
    }
}

} // namespace
