#pragma once
// Damaged store files. A store whose header no longer names it (a damaged magic, format, name or terminator)
// is found again by what is left: its name units where the format puts them, or a header checksum that
// matches its name. A damaged file is kept under its own name followed by ".damaged" (then ".damaged.1" and
// so on), which no lookup takes for a store file; an identical copy already kept is reused, so reopening the
// same damage does not pile up copies. Callers hold the record-store lock.
#include "JArray.h"
#include "java/lang/String.h"

namespace javax::microedition::rms {

class DamagedStoreFiles {
public:
    using String = ::java::lang::String;

    struct Claim {
        JavaPtr<String, true> fileName;
        int formatVersion = 1;
        int recordsStart = 0;
        // The file names no store at all (empty, cut before its name, bytes that are no store file): nothing
        // in it can be read.
        bool unnamed = false;
    };

    // The "rs_" file that held the named store before damage made its header unreadable as such; false when
    // none. Intact store files of other names are never claimed. Failing that, the first "rs_" file that names
    // no store at all is taken: it can only be the damaged file of a store that is no longer found.
    static bool claim(JavaPtr<String, true> name, Claim& found);
    // Whether this one file is the named store's damaged file.
    static bool claimFile(JavaPtr<String, true> name, JavaPtr<String, true> fileName, Claim& found);
    // The store name an "rs_" file belongs to, given the name its header reads as (empty when none): the name
    // itself when the header's checksum agrees, otherwise what the checksum and the layout still tell (the
    // name with one damaged unit mended, the name of a file whose magic or format was hit); empty when no
    // name can be told. The listing and the lookup use it alike, so both see the same store.
    static JavaPtr<String, true> storeNameOf(JavaPtr<String, true> fileName, JavaPtr<String, true> headerName);
    // Copies the file, a piece at a time (a hard link to it where no copy can be written, and for a file larger
    // than any store); the copy's name, or null when none could be made.
    static JavaPtr<String, true> keepCopy(JavaPtr<String, true> fileName);

    // Where this run kept the damaged copy of a store.
    static void note(JavaPtr<String, true> storeName, JavaPtr<String, true> copy);
    static JavaPtr<String, true> copyOf(JavaPtr<String, true> storeName);
    static void forget();
};

} // namespace javax::microedition::rms
