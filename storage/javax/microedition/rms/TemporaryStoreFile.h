#pragma once
// A store file's next contents, written under the temporary name "rs_tmp" + n and put in place by renaming it
// over the store file. Order: write (every write checked) -> flush, fsync and close (checked) -> rename over
// the target (atomic, so the target name always holds the old or the new file) -> fsync the data directory.
// Until the rename succeeds nothing but the temporary file has changed; on any failure, and whenever the object
// goes without a successful commit, the temporary file is removed.
#include "JArray.h"
#include "java/lang/String.h"

namespace java::io {
class FileOutputStream;
}

namespace javax::microedition::rms {

class TemporaryStoreFile {
public:
    // Takes the smallest n >= 0 for which no file "rs_tmp" + n exists.
    TemporaryStoreFile();
    ~TemporaryStoreFile();
    TemporaryStoreFile(const TemporaryStoreFile&) = delete;
    TemporaryStoreFile& operator=(const TemporaryStoreFile&) = delete;

    JavaPtr<::java::lang::String, true> name() const { return m_name; }
    // False once any write has failed.
    bool write(JavaPtr<JArray<signed char>, true> bytes, int offset, int length);
    // Makes the file durable and renames it over target; true when target now holds the new contents.
    bool commitTo(JavaPtr<::java::lang::String, true> target);

    // Makes renames in the data directory durable.
    static bool syncDataDirectory();
    // The errno of the last store-file write or rename that failed on this thread, then 0 until the next
    // failure: what a caller that got false (or an exception built on it) reports as the reason.
    static int takeFailure();
    static void noteFailure(int errorNumber);

private:
    JavaPtr<::java::lang::String, true> m_name;
    JavaPtr<::java::io::FileOutputStream, true> m_out;
    bool m_committed = false;
};

} // namespace javax::microedition::rms
