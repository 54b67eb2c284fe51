#pragma once
// Walks the record chunks of a store file in file order and yields the intact ones. The records are read into
// memory once (never more than the file holds), so a length read from the file is only ever compared with
// what is there. In format 1 a chunk whose length or checksum fails costs only itself: the walk resumes at
// the next chunk that checks out, first where the damaged chunk's own length says it ends, otherwise at the
// first later offset holding a chunk whose ID follows the last intact one and whose checksum matches. Format
// 0 has no checksums, so the walk ends at a length that cannot be. Whatever the walk had to skip, including a
// cut tail or a header cut short, marks the file as damaged.
#include "JArray.h"
#include "java/io/FileInputStream.h"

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
    int position() const { return m_base + m_chunk; }
    // A new array holding the record's data.
    JavaPtr<JArray<signed char>, true> data() const;
    // The whole chunk as stored.
    JavaPtr<JArray<signed char>, true> chunk() const;
    // Once next() gave false: whether anything between the header and the end of the file was not an intact
    // record, or the header itself was cut short.
    bool damaged() const { return m_damaged; }
    // The highest ID of the intact records walked so far; 0 when none.
    int highestID() const { return m_highest; }

private:
    int intAt(int at) const;
    int overhead() const;
    // Whether a chunk starts at the offset: its length fits and, in format 1, its checksum matches.
    bool intactAt(int at) const;
    // Whether a chunk found after damage may start at the offset: its ID follows the last intact one.
    bool plausibleAt(int at) const;
    // The offset of the next chunk that checks out after the damaged chunk at the offset; -1 when none.
    int resumeAfter(int at);

    RecordStore& m_store;
    JavaPtr<JArray<signed char>, true> m_bytes; // from the first record chunk to the end of the file
    int m_base = 0;
    int m_next = 0;
    int m_chunk = 0;
    int m_idLimit;
    bool m_damaged = false;
    int m_lastID = 0;
    int m_highest = 0;
    int m_id = 0;
    // Bytes a search past damage may still checksum: a bound on the work for any file.
    long long m_searchBudget = 0;
};

} // namespace javax::microedition::rms
