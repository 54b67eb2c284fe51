/*
 * Declares the string-specific index exception, a subclass of IndexOutOfBoundsException that can
 * be built empty, with a message or with an index. Each form has a matching TOLVinvokeconstructor.
 */
#pragma once
#include "java/lang/IndexOutOfBoundsException.h"

namespace java::lang {

class StringIndexOutOfBoundsException : public IndexOutOfBoundsException {
public:
    StringIndexOutOfBoundsException() = default;
    // The message is handed unchanged to the base class.
    explicit StringIndexOutOfBoundsException(JavaPtr<String, true> msg)
        : IndexOutOfBoundsException(std::move(msg))
    {
    }
    // The index form carries "Index = " and the index as its message.
    explicit StringIndexOutOfBoundsException(int index);
    StringIndexOutOfBoundsException(const StringIndexOutOfBoundsException&) = default;
    ~StringIndexOutOfBoundsException() override = default;
    TOLV_CLASS(StringIndexOutOfBoundsException, "java.lang.StringIndexOutOfBoundsException", IndexOutOfBoundsException)

    StringIndexOutOfBoundsException* TOLVinvokeconstructor();
    StringIndexOutOfBoundsException* TOLVinvokeconstructor(JavaPtr<String, true> msg);
    StringIndexOutOfBoundsException* TOLVinvokeconstructor(int index);
};

} // namespace java::lang
