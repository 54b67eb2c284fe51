// The reading procedures of the store file format. They report damage through their results (an empty name,
// false, -1, a shorter ID list) and never throw for a short or damaged file: a typed read that runs past the
// end of the data counts as the end of the records.
#include "java/io/DataInputStream.h"
#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/io/IOException.h"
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

void RecordStore::seekToFirstRecord(JavaPtr<DataInputStream, true> in)
{
    in->reset();
    try {
        in->readInt();
        in->readShort();
        in->readInt();
        in->readLong();
        in->readInt();
        if (formatVersion == 1)
            in->readInt();
    } catch (IOException&) {
        return; // a header cut short leaves nothing to read
    }
    for (;;) {
        int high = in->read();
        int low = in->read();
        if (high <= 0 && low <= 0)
            break;
    }
}

bool RecordStore::getNextRecord(JavaPtr<DataInputStream, true> in, JavaPtr<Bytes, true>* dataPlace, int* idPlace)
{
    if (in->available() <= 0)
        return false;
    try {
        int id = in->readInt();
        int n = in->readInt();
        if (idPlace)
            *idPlace = id;
        // The length is untrusted: one that cannot be in the rest of the file ends the records before anything
        // is allocated.
        if (n < 0 || n > in->available())
            return false;
        JavaPtr<Bytes, true> data;
        if (!dataPlace) {
            if (in->skip(n) != n)
                return false;
        } else {
            data = new Bytes(n);
            if (n > 0 && in->read(data) != n)
                return false;
            *dataPlace = data;
        }
        if (formatVersion == 0)
            return true;
        int stored = in->readInt();
        if (!dataPlace)
            return true;
        return stored == getRecordChunkCRC(id, data);
    } catch (IOException&) {
        return false;
    }
}

int getRecordInternal(JavaPtr<FileInputStream, true> fileStream, int id, JavaPtr<JArray<signed char>, true>* dataPlace,
    JavaPtr<RecordStore, true> store)
{
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(fileStream));
    store->seekToFirstRecord(in);
    for (;;) {
        long long position = fileStream->getReadPos();
        JavaPtr<JArray<signed char>, true> data;
        int readID = 0;
        if (!store->getNextRecord(in, &data, &readID))
            return -1;
        if (readID == id) {
            if (dataPlace)
                *dataPlace = data;
            return static_cast<int>(position);
        }
    }
}

JavaPtr<JArray<int>, true> RecordStore::getRecordIDs()
{
    RecordStoreLock lock;
    JavaPtr<JArray<int>, true> ids = new JArray<int>();
    JavaPtr<FileInputStream, true> file = openForReading(fileName);
    JavaPtr<DataInputStream, true> in = jnew<DataInputStream>(JavaPtr<::java::io::InputStream, true>(file));
    seekToFirstRecord(in);
    int id = 0;
    while (getNextRecord(in, nullptr, &id))
        ids->append(id);
    file->close();
    return ids;
}

} // namespace javax::microedition::rms
