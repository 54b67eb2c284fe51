/*
 * Handles a thread's kept blocks when they are not open: the first block kept arms the thread's
 * end work and opens the lists, and closing frees every kept block and sends later frees straight
 * to the allocator.
 */
#include "java/lang/ObjectBlocks.h"
#include "java/lang/ThreadEnd.h"

namespace java::lang {

namespace blocks {

    void keepSlow(void* p, size_t size) noexcept
    {
        if (kept.state == CLOSED) {
            ::operator delete(p, size);
            return;
        }
        giveBackAtThreadEnd();
        kept.state = OPEN;
        give(p, size);
    }

} // namespace blocks

void closeObjectBlocks() noexcept
{
    using namespace blocks;
    kept.state = CLOSED;
    for (size_t i = 0; i < SIZES; ++i) {
        size_t size = (i + 1) * STEP;
        while (void* block = kept.head[i]) {
            // The block was buried when kept, so it is raised before its first word, the link to
            // the next block, is read.
            raise(block, size);
            kept.head[i] = *static_cast<void**>(block);
            ::operator delete(block, size);
        }
        kept.count[i] = 0;
    }
}

} // namespace java::lang
