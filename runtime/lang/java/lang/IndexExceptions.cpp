/*
 * Shared constructor bodies for the array and string index exceptions, stamped out by one macro so
 * that both classes build the same message from an index. The C++ constructor that takes an index
 * passes the message straight to IndexOutOfBoundsException. The TOLVinvokeconstructor overloads
 * first run the base's no-argument constructor and then overwrite message, so the message they set
 * is the last one written.
 */
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/StringIndexOutOfBoundsException.h"

namespace java::lang {

// Builds "Index = " followed by the decimal index, so 5 gives "Index = 5"; the index is widened to
// long long before it is appended.
static JavaPtr<String, true> indexMessage(int index) { return jstr("Index = ") + static_cast<long long>(index); }

// Each expansion defines four members of Name. Name must already declare them and must derive
// directly from IndexOutOfBoundsException, since the bodies name that base in the initializer and
// in the calls.
#define TOLV_INDEX_EXCEPTION_BODIES(Name)                                                                              \
    Name::Name(int index)                                                                                              \
        : IndexOutOfBoundsException(indexMessage(index))                                                               \
    {                                                                                                                  \
    }                                                                                                                  \
    Name* Name::TOLVinvokeconstructor()                                                                                \
    {                                                                                                                  \
        IndexOutOfBoundsException::TOLVinvokeconstructor();                                                            \
        return this;                                                                                                   \
    }                                                                                                                  \
    Name* Name::TOLVinvokeconstructor(JavaPtr<String, true> msg)                                                       \
    {                                                                                                                  \
        IndexOutOfBoundsException::TOLVinvokeconstructor();                                                            \
        message = msg;                                                                                                 \
        return this;                                                                                                   \
    }                                                                                                                  \
    Name* Name::TOLVinvokeconstructor(int index)                                                                       \
    {                                                                                                                  \
        IndexOutOfBoundsException::TOLVinvokeconstructor();                                                            \
        message = indexMessage(index);                                                                                 \
        return this;                                                                                                   \
    }

// One expansion per class keeps the two sets of bodies identical.
TOLV_INDEX_EXCEPTION_BODIES(ArrayIndexOutOfBoundsException)
TOLV_INDEX_EXCEPTION_BODIES(StringIndexOutOfBoundsException)

} // namespace java::lang
