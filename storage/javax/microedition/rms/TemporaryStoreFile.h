#pragma once
// A store file's next contents, written under the temporary name "rs_tmp" + n and put in place by renaming it
// over the store file. Order: write (every write checked) -> fsync (checked) -> rename over the target (atomic,
// so the target name always holds the old or the new file) -> fsync the data directory. Until the rename
// succeeds nothing but the temporary file has changed; on any failure, and whenever the object goes without a
// successful commit, the temporary file is removed.
//
// Writers in other processes (a second program, a test, a tool) may share the data directory, so the name is
// taken by an exclusive create and the file is held with an advisory lock (flock) from before its first byte
// until after its rename. Whoever removes a temporary as a leftover takes the same lock first and checks the name
// still leads to the file it locked: a temporary being written is never removed, and a writer whose new file was
// removed before it could lock it takes another name.
#include "JArray.h"
#include "java/io/FilePaths.h"
#include "java/lang/String.h"
#include <functional>
#include <string>

namespace javax::microedition::rms {

class TemporaryStoreFile {
public:
    // Creates and locks the first "rs_tmp" + n (n >= 0) that does not exist.
    TemporaryStoreFile();
    ~TemporaryStoreFile();
    TemporaryStoreFile(const TemporaryStoreFile&) = delete;
    TemporaryStoreFile& operator=(const TemporaryStoreFile&) = delete;

    JavaPtr<::java::lang::String, true> name() const { return m_name; }
    // False once any write has failed.
    bool write(JavaPtr<JArray<signed char>, true> bytes, int offset, int length);
    // Makes the file durable and renames it over target; true when target now holds the new contents.
    bool commitTo(JavaPtr<::java::lang::String, true> target);
    // The same for a file that must not replace one: false (EEXIST) when target exists, as anything.
    bool commitAsNew(JavaPtr<::java::lang::String, true> target);

    // Removes the temporary file when no writer holds it and isLeftover, asked while it is held, says it is
    // one; true when it was removed.
    static bool removeLeftover(JavaPtr<::java::lang::String, true> name, const std::function<bool()>& isLeftover);
    // Renames the temporary file to target, which must not exist, unless a writer holds it; true when done.
    static bool adopt(JavaPtr<::java::lang::String, true> name, JavaPtr<::java::lang::String, true> target);

    // Makes renames in the data directory durable.
    static bool syncDataDirectory();
    // The errno of the last store-file write or rename that failed on this thread, then 0 until the next
    // failure: what a caller that got false (or an exception built on it) reports as the reason.
    static int takeFailure();
    static void noteFailure(int errorNumber);

private:
    bool commit(JavaPtr<::java::lang::String, true> target, bool replace);

    JavaPtr<::java::lang::String, true> m_name;
    ::java::io::DataFile m_file;
    int m_fd = -1;
    bool m_failed = false;
    bool m_committed = false;
};

} // namespace javax::microedition::rms
