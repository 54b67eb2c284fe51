#include "TopicsFile.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/DataInputStream.h"
#include "java/lang/Exception.h"

namespace quiz {

Topics Topics::read(JavaPtr<JArray<signed char>> bytes)
{
    Topics t;
    t.categoryStrings = new Strings(kCategories);
    t.subsectionStrings = new JArray<JavaPtr<Strings>>(kCategories);
    t.practicedDBs = new JArray<JavaPtr<Flags>>(kCategories);
    try {
        JavaPtr<java::io::DataInputStream> in = jnew<java::io::DataInputStream>(
            JavaPtr<java::io::InputStream>(jnew<java::io::ByteArrayInputStream>(bytes)));
        for (int c = 0; c < kCategories; ++c) {
            t.categoryStrings[c] = in->readUTF();
            int n = in->readInt();
            // Every name takes at least its two length bytes, which bounds the count before allocating.
            if (n < 0 || n > in->available() / 2)
                break;
            JavaPtr<Strings> names = new Strings(n);
            for (int i = 0; i < n; ++i)
                (*names)[i] = in->readUTF();
            t.subsectionStrings[c] = names;
            t.practicedDBs[c] = new Flags(n);
            t.complete = c + 1;
        }
    } catch (java::lang::Exception&) {
        // A short or damaged file: what was read whole stays, the rest is filled below.
    }
    for (int c = t.complete; c < kCategories; ++c) {
        if (!t.categoryStrings[c])
            t.categoryStrings[c] = new java::lang::String();
        t.subsectionStrings[c] = new Strings(0);
        t.practicedDBs[c] = new Flags(0);
    }
    return t;
}

} // namespace quiz
