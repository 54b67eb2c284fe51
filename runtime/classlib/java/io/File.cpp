#include "java/io/File.h"
#include "java/io/FileAccess.h"
#include "java/io/FilePaths.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"

namespace java::io {

File::~File() = default;

// Bundle names are the application's own constants and stay as given; data-directory names that would leave
// the directory map to an empty path, which no open accepts.
File* File::TOLVinvokeconstructor(JavaPtr<::java::lang::String> name)
{
    Object::TOLVinvokeconstructor();
    if (!name)
        throw ::java::lang::NullPointerException();
    bool bundle = name->charAt(0) == '/';
    std::string bytes = narrowBytes(name.get());
    // The ".png" test reads the name's own units; the path's end is the name's end.
    if (name->endsWith(jstr(".png")) && bytes.size() >= 4 && bytes.compare(bytes.size() - 4, 4, ".png") == 0)
        bytes.replace(bytes.size() - 4, 4, "_png");
    std::string full = bundle ? std::string(appPathIs()) + bytes : dataDirectoryPath(bytes, true);
    m_inDataDirectory = !bundle;
    if (m_inDataDirectory)
        m_dataName = bytes;
    path = stringFromBytes(full);
    return this;
}

FILE* File::openForReading()
{
    if (!m_inDataDirectory)
        return openRegularFileForReading(narrowBytes(path.get()).c_str());
    DataFile file = dataDirectoryFile(m_dataName);
    return file.name.empty() ? nullptr : openRegularFileForReading(file.dir, file.name.c_str());
}

long long File::length()
{
    FILE* f = openForReading();
    if (!f)
        return 0;
    long long size = openFileSize(f);
    fclose(f);
    return size;
}

} // namespace java::io
