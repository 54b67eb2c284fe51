#pragma once
// A store file's bytes read by offset through a window of a fixed size, so a walk over a file of any length
// holds no more than the window. Reads go to the descriptor by offset (pread) and leave the stream that owns it
// where it was. A file that turns out shorter than it was measured ends where its bytes end.
#include <vector>

namespace javax::microedition::rms {

class StoreFileWindow {
public:
    static constexpr int kSize = 64 * 1024;

    // The bytes of the open file fd from begin up to end, its measured length.
    StoreFileWindow(int fd, int begin, int end);

    int end() const { return m_end; }
    // Whether the file ended (or could no longer be read) before its measured length.
    bool shrank() const { return m_shrank; }
    // count bytes (at most kSize) at the offset; null when the file ends before them.
    const signed char* bytes(int at, int count);
    // Copies count bytes at the offset to out; false when the file ends before them.
    bool copy(int at, int count, signed char* out);

private:
    int m_fd;
    int m_end;
    std::vector<signed char> m_buffer;
    int m_start = 0;
    int m_length = 0;
    bool m_shrank = false;
};

} // namespace javax::microedition::rms
