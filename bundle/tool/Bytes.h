/*
 * Big-endian byte encoding for bundle files: ByteWriter appends numbers and raw bytes to a growing
 * buffer, and ByteReader walks a borrowed buffer with a cursor, throwing FormatError whenever a
 * read would pass the end. The reader does not own its data, so the buffer must outlive it. Every
 * multi-byte read is built from u8 reads, so the single bounds check in need() covers them all.
 */
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace bundle {

using Bytes = std::vector<uint8_t>;

// Big-endian writer: every bundle format stores its numbers high byte first.
class ByteWriter {
public:
    void u8(int v) { m_bytes.push_back(uint8_t(v & 0xFF)); }
    void s16(int v)
    {
        u8(v >> 8);
        u8(v);
    }
    void s32(int32_t v)
    {
        // The cast to uint32_t makes the shift logical, so a negative value gives its top 16 bits
        // without sign fill; e.g. -2 (0xFFFFFFFE) writes FF FF, then FF FE.
        s16(int(uint32_t(v) >> 16));
        s16(v & 0xFFFF);
    }
    void append(const Bytes& bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void append(const std::string& text) { m_bytes.insert(m_bytes.end(), text.begin(), text.end()); }
    size_t size() const { return m_bytes.size(); }
    const Bytes& bytes() const { return m_bytes; }
    Bytes take() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

// A fault in bundle bytes, named so the validator can report file and offset.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bounded big-endian reader: running past the end throws instead of reading outside the data.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    explicit ByteReader(const Bytes& bytes)
        : ByteReader(bytes.data(), bytes.size())
    {
    }

    int u8()
    {
        need(1);
        return m_data[m_pos++];
    }
    int s8() { return int8_t(u8()); }
    int u16()
    {
        int hi = u8();
        return (hi << 8) | u8();
    }
    // e.g. bytes FF FE read as 65534 and are narrowed to -2.
    int s16() { return int16_t(u16()); }
    int32_t s32()
    {
        uint32_t hi = uint32_t(u16());
        return int32_t((hi << 16) | uint32_t(u16()));
    }
    std::string text(size_t length)
    {
        need(length);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), length);
        m_pos += length;
        return s;
    }
    void skip(size_t length)
    {
        need(length);
        m_pos += length;
    }
    size_t position() const { return m_pos; }
    size_t remaining() const { return m_size - m_pos; }
    bool atEnd() const { return m_pos == m_size; }
    const uint8_t* here() const { return m_data + m_pos; }

private:
    void need(size_t n) const
    {
        // Written as a subtraction rather than m_pos + n > m_size, so a huge n cannot wrap around;
        // m_pos never exceeds m_size, so the difference never underflows.
        if (n > m_size - m_pos)
            throw FormatError("ends early: " + std::to_string(n) + " bytes wanted at offset " + std::to_string(m_pos)
                + " of " + std::to_string(m_size));
    }

    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

Bytes readFile(const std::string& path); // throws std::runtime_error naming the path
void writeFile(const std::string& path, const Bytes& bytes);
bool fileExists(const std::string& path);

} // namespace bundle
