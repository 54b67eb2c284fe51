// The reading procedures of the store file format. They report damage through their results (an empty name,
// -1, a shorter ID list) and never throw for a short or damaged file: a typed read that runs past the end of
// the data counts as the end of the records. Record chunks are walked by RecordScan.
#include "java/io/DataInputStream.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/IOException.h"
#include "javax/microedition/rms/RecordScan.h"
#include "javax/microedition/rms/RecordStore.h"
#include "javax/microedition/rms/RecordStoreLock.h"
#include "javax/microedition/rms/StoreFileFormat.h"
#include <vector>

namespace javax::microedition::rms {

using ::java::io::DataInputStream;
using ::java::io::File;
using ::java::io::FileInputStream;
using ::java::io::IOException;
using ::java::lang::String;

namespace {

    JavaPtr<FileInputStream, true> openForReading(JavaPtr<String, true> fileName)
    {
        return jnew<FileInputStream>(jnew<File>(fileName));
    }

} // namespace

JavaPtr<String, true> RecordStore::getRecordStoreName(JavaPtr<String, true> fileName)
{
    JavaPtr<FileInputStream, true> file = openForReading(fileName);
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file));
    std::vector<unsigned short> units;
    bool terminated = false;
    try {
        if (in->readInt() == RSMAGIC) {
            int format = in->readShort();
            if (format == 0 || format == 1) {
                in->readInt();
                in->readLong();
                in->readInt();
                if (format == 1)
                    in->readInt();
                // A name longer than the limit is not a store name, so reading stops there.
                while (in->available() > 0 && units.size() <= size_t(StoreFileFormat::MAX_NAME_UNITS)) {
                    unsigned short unit = in->readChar();
                    if (unit == 0) {
                        terminated = true;
                        break;
                    }
                    units.push_back(unit);
                }
            }
        }
    } catch (IOException&) {
        terminated = false;
    }
    file->close();
    if (!terminated || units.size() > size_t(StoreFileFormat::MAX_NAME_UNITS))
        return new String();
    return new String(units.data(), int(units.size()));
}

bool RecordStore::endsInsideHeader(JavaPtr<String, true> fileName)
{
    JavaPtr<FileInputStream, true> file = openForReading(fileName);
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file));
    bool cut = false;
    try {
        cut = in->available() < 4;
        if (!cut && in->readInt() == RSMAGIC) {
            cut = in->available() < 2;
            int format = cut ? -1 : in->readShort();
            if (format == 0 || format == 1) {
                int fixed = StoreFileFormat::headerLength(format) - 6;
                cut = in->available() < fixed;
                if (!cut) {
                    in->skip(fixed);
                    // Cut inside the name: units but no terminator up to the end.
                    cut = true;
                    for (int units = 0; cut && in->available() >= 2 && units <= StoreFileFormat::MAX_NAME_UNITS;
                         ++units) {
                        if (in->readChar() == 0)
                            cut = false;
                    }
                    if (cut && in->available() >= 2)
                        cut = false; // a name too long for a store: no store file, but no cut header either
                }
            }
        }
    } catch (IOException&) {
        cut = false;
    }
    file->close();
    return cut;
}

bool RecordStore::seekToFirstRecord(JavaPtr<DataInputStream, true> in)
{
    in->reset();
    // A store recovered from a file whose name is damaged knows where its records start.
    if (recordsStart >= 0)
        return in->skip(recordsStart) == recordsStart;
    try {
        in->readInt();
        in->readShort();
        in->readInt();
        in->readLong();
        in->readInt();
        if (formatVersion == 1)
            in->readInt();
    } catch (IOException&) {
        return false; // a header cut short leaves nothing to read
    }
    for (;;) {
        int high = in->read();
        int low = in->read();
        if (high <= 0 && low <= 0)
            return high == 0 && low == 0;
    }
}

int getRecordInternal(JavaPtr<FileInputStream, true> fileStream, int id, JavaPtr<JArray<signed char>, true>* dataPlace,
    JavaPtr<RecordStore, true> store)
{
    RecordScan scan(*store, fileStream);
    while (scan.next()) {
        if (scan.id() != id)
            continue;
        if (dataPlace) {
            JavaPtr<JArray<signed char>, true> data = scan.data();
            if (!data)
                return -1; // the file ended under the reader
            *dataPlace = data;
        }
        return scan.position();
    }
    return -1;
}

// The records getRecord can read, and no others, so listings, counts and reads agree about a damaged record:
// it is absent from all of them.
JavaPtr<JArray<int>, true> RecordStore::getRecordIDs()
{
    RecordStoreLock lock;
    index.refresh(*this);
    JavaPtr<JArray<int>, true> ids = new JArray<int>(int(index.entries().size()));
    for (size_t i = 0; i < index.entries().size(); ++i)
        ids->data[i] = index.entries()[i].id;
    return ids;
}

} // namespace javax::microedition::rms
