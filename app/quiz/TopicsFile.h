#pragma once
// "topics.dat": for each of the 14 Practice categories its name, a 32-bit subsection count n and n subsection
// names, names in the writeUTF form. Reading stops at the first damaged field; a category not read whole then
// keeps its name if that was read and gets empty rows, so the lists and the progress marks never meet a null.
#include "JArray.h"
#include "java/lang/String.h"

namespace quiz {

struct Topics {
    using Strings = JArray<JavaPtr<java::lang::String>>;
    using Flags = JArray<bool>;
    JavaPtr<Strings> categoryStrings;
    JavaPtr<JArray<JavaPtr<Strings>>> subsectionStrings;
    JavaPtr<JArray<JavaPtr<Flags>>> practicedDBs;
    // Categories read whole; the file is damaged when this is below the number of categories.
    int complete = 0;

    static constexpr int kCategories = 14;
    static Topics read(JavaPtr<JArray<signed char>> bytes);
};

} // namespace quiz
