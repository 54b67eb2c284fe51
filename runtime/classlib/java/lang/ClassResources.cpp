#include "java/io/File.h"
#include "java/io/FileInputStream.h"
#include "java/lang/Class.h"

namespace java::lang {

// A missing or unreadable resource answers null; the class object plays no part in finding the file.
JavaPtr<java::io::InputStream> Class::getResourceAsStream(JavaPtr<String> resName)
{
    if (!resName || resName->length() == 0)
        return nullptr;
    JavaPtr<java::io::File> file = jnew<java::io::File>(resName);
    JavaPtr<java::io::FileInputStream> stream = jnew<java::io::FileInputStream>(file);
    if (!stream->opened)
        return nullptr;
    return stream;
}

} // namespace java::lang
