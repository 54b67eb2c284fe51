#pragma once
// Where the intact records of a store's file stand, from one walk of the file (RecordScan): reading a record
// then reads its own chunk, and listing or counting the records reads nothing, so no operation costs a walk of
// the whole file. The index knows the file it was taken from (device, inode, size and times); a file that is no
// longer that one, replaced or changed by anyone, is walked again before the index is used, and a chunk that no
// longer checks out where the index puts it sends the reader to a new walk too.
#include "JArray.h"
#include <sys/stat.h>
#include <vector>

namespace javax::microedition::rms {

class RecordStore;

class RecordIndex {
public:
    struct Entry {
        int id;
        int position; // of the chunk in the file
        int length; // of the record's data
    };

    // Walks the store's file unless the index was taken from the file as it stands; boundedByNextID as for
    // RecordScan.
    void refresh(RecordStore& store, bool boundedByNextID = true);
    // The next refresh walks the file, whatever it finds.
    void forget() { m_walked = false; }

    const std::vector<Entry>& entries() const { return m_entries; }
    // The first entry of the ID; null when none.
    const Entry* find(int id) const;
    // Whether the last walk found anything that is no intact record (see RecordScan).
    bool damaged() const { return m_damaged; }
    // The highest ID the last walk found; 0 when none.
    int highestID() const { return m_highest; }

    // The record's data as the file holds it now, checked again (ID, length and, in format 1, checksum); null
    // when the file no longer holds it there.
    static JavaPtr<JArray<signed char>, true> read(RecordStore& store, const Entry& entry);

private:
    struct Identity {
        bool present = false;
        struct stat info = {};
        bool operator==(const Identity& other) const;
    };
    static Identity identityOf(RecordStore& store);

    std::vector<Entry> m_entries;
    Identity m_identity;
    bool m_walked = false;
    bool m_damaged = false;
    int m_highest = 0;
};

} // namespace javax::microedition::rms
