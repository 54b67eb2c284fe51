#pragma once
#include "java/lang/Object.h"
#include <cstdio>
#include <string>

namespace java::lang {
class String;
}

namespace java::io {

// A name mapped to a platform path: "/" names into the application bundle, others into the data directory,
// and a final ".png" read as "_png".
class File : public ::java::lang::Object {
public:
    JavaPtr<::java::lang::String> path;

    ~File() override;
    TOLV_CLASS(File, "java.io.File", ::java::lang::Object)

    File* TOLVinvokeconstructor(JavaPtr<::java::lang::String> name);

    // Size of the file in bytes; 0 when it is missing, unreadable or not a regular file.
    long long length();
    // The file opened for reading when it is a regular file (FileAccess.h); a data-directory name is opened
    // in the folder the program holds. Null otherwise.
    FILE* openForReading();

private:
    bool m_inDataDirectory = false;
    std::string m_dataName; // the name as given, for a data-directory file
};

} // namespace java::io
