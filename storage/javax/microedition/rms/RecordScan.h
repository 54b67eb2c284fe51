#pragma once
// Walks the record chunks of a store file in file order and yields the intact ones. In format 1 a chunk whose
// checksum fails costs only itself while its length still holds, which shows where the next chunk starts:
// the end of the file, or a plausible chunk header (an ID above the last intact one and below the store's
// next record ID, a length that fits in the rest of the file; IDs grow in file order because records are
// appended and keep their place). Anywhere else the length itself is suspect, so the walk ends there, as it
// does at a length that cannot be. Format 0 has no checksums: every chunk that can be read counts as intact.
#include "JArray.h"
#include "java/io/DataInputStream.h"
#include "java/io/FileInputStream.h"

namespace javax::microedition::rms {

class RecordStore;

class RecordScan {
public:
    // Starts at the first record chunk of the store's file, read through file (the caller closes it).
    RecordScan(RecordStore& store, JavaPtr<::java::io::FileInputStream, true> file);

    // Moves to the next intact record; false once no more can be found.
    bool next();

    int id() const { return m_id; }
    // File offset of the record's chunk.
    int position() const { return m_position; }
    JavaPtr<JArray<signed char>, true> data() const { return m_data; }

private:
    // Reads the next chunk header (or takes the one already read ahead); false at the end of the records.
    bool readHeader(int& id, int& length);
    // After a damaged chunk: whether what follows it lines up with a chunk boundary.
    bool nextChunkLinesUp();

    RecordStore& m_store;
    JavaPtr<::java::io::FileInputStream, true> m_file;
    JavaPtr<::java::io::DataInputStream, true> m_in;
    bool m_ended = false;
    bool m_headerAhead = false;
    int m_aheadID = 0;
    int m_aheadLength = 0;
    int m_lastIntactID = 0;
    int m_id = 0;
    int m_position = -1;
    JavaPtr<JArray<signed char>, true> m_data;
};

} // namespace javax::microedition::rms
