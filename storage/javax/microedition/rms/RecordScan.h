#pragma once
// Walks the record chunks of a store file in file order and yields the intact ones. The file is read through a
// window (StoreFileWindow), never whole, so a walk holds no more than the window and the record asked for, and
// a length read from the file is only ever compared with what is there. Record IDs are handed out from 1 up,
// so a chunk whose ID is 0 or below is no record: a run of zero bytes, as a disk copy or a damaged file system
// leaves one, is damage rather than a series of empty records. In format 1 a chunk whose length or checksum
// fails costs only itself: the walk resumes at the next chunk that checks out, first where the damaged chunk's
// own length says it ends, otherwise at the first later offset holding a chunk whose ID follows the last intact
// one and whose checksum matches. Format 0 has no checksums, so the walk ends at a length that cannot be.
// Whatever the walk had to skip, including a cut tail, a header cut short or a file larger than any store,
// marks the file as damaged.
#include "JArray.h"
#include "java/io/FileInputStream.h"
#include "javax/microedition/rms/StoreFileWindow.h"
#include <optional>

namespace javax::microedition::rms {

class RecordStore;

class RecordScan {
public:
    // Starts at the first record chunk of the store's file, read through file (the caller closes it). A chunk
    // found by searching past damage must have an ID below the store's next record ID unless the header that
    // gave it cannot be trusted.
    RecordScan(RecordStore& store, JavaPtr<::java::io::FileInputStream, true> file, bool boundedByNextID = true);

    // Moves to the next intact record; false once no more can be found.
    bool next();

    int id() const { return m_id; }
    // File offset of the record's chunk.
    int position() const { return m_chunk; }
    // Length of the record's data.
    int length() const { return m_length; }
    // A new array holding the record's data; null when the file no longer holds it.
    JavaPtr<JArray<signed char>, true> data();
    // The whole chunk as stored; null when the file no longer holds it.
    JavaPtr<JArray<signed char>, true> chunk();
    // Once next() gave false: whether anything between the header and the end of the file was not an intact
    // record, or the header itself was cut short.
    bool damaged() const { return m_damaged || m_window->shrank(); }
    // The highest ID of the intact records walked so far; 0 when none.
    int highestID() const { return m_highest; }

private:
    int intAt(int at);
    int overhead() const;
    int end() const { return m_window->end(); }
    // Whether a chunk starts at the offset: a positive ID, a length that fits and, in format 1, a matching
    // checksum.
    bool intactAt(int at);
    // Whether a chunk found after damage may start at the offset: its ID follows the last intact one.
    bool plausibleAt(int at);
    // The offset of the next chunk that checks out after the damaged chunk at the offset; -1 when none.
    int resumeAfter(int at);
    // Copies count bytes at the offset into a new array; null when the file no longer holds them.
    JavaPtr<JArray<signed char>, true> copyOf(int at, int count);

    RecordStore& m_store;
    std::optional<StoreFileWindow> m_window; // from the first record chunk to the end of the file
    int m_next = 0;
    int m_chunk = 0;
    int m_length = 0;
    int m_idLimit;
    bool m_damaged = false;
    int m_lastID = 0;
    int m_highest = 0;
    int m_id = 0;
    // Bytes a search past damage may still checksum: a bound on the work for any file.
    long long m_searchBudget = 0;
};

} // namespace javax::microedition::rms
