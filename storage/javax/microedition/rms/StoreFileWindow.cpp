/*
 * Serves store file bytes from one buffer refilled by positioned reads. bytes answers from the
 * buffer when it already covers the range, and copy splits larger ranges into buffer-sized pieces.
 */
#include "javax/microedition/rms/StoreFileWindow.h"
#include "java/io/FileAccess.h"
#include <algorithm>
#include <cstring>

namespace javax::microedition::rms {

// A reversed range becomes empty; the buffer is no larger than the range and starts empty, so the
// first request reads.
StoreFileWindow::StoreFileWindow(int fd, int begin, int end)
    : m_fd(fd)
    , m_end(std::max(begin, end))
    , m_buffer(size_t(std::min(kSize, m_end - begin)))
    , m_start(begin)
{
}

const signed char* StoreFileWindow::bytes(int at, int count)
{
    if (at < 0 || count < 0 || count > int(m_buffer.size()) || at > m_end - count)
        return nullptr;
    if (at >= m_start && at - m_start <= m_length - count)
        return m_buffer.data() + (at - m_start);
    // Refills from at: with end 100000 and at 90000, it reads 10000 bytes; a short read moves the
    // end to what was got.
    const int wanted = std::min(int(m_buffer.size()), m_end - at);
    const int got = int(::java::io::readAt(m_fd, m_buffer.data(), size_t(wanted), at));
    m_start = at;
    m_length = got;
    if (got < wanted) {
        m_end = at + got;
        m_shrank = true;
    }
    return count <= got ? m_buffer.data() : nullptr;
}

bool StoreFileWindow::copy(int at, int count, signed char* out)
{
    for (int done = 0; done < count;) {
        const int step = std::min(count - done, int(m_buffer.size()));
        const signed char* from = step > 0 ? bytes(at + done, step) : nullptr;
        if (!from)
            return false;
        memcpy(out + done, from, size_t(step));
        done += step;
    }
    return true;
}

} // namespace javax::microedition::rms
