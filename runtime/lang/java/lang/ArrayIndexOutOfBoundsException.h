/*
 * The exception for an array index outside its bounds: a subclass of IndexOutOfBoundsException
 * with no fields of its own, whose name, identifier and cast walk through its parent come from
 * TOLV_CLASS. The default, message and index constructors each have a TOLVinvokeconstructor
 * counterpart taking the same arguments.
 */
#pragma once
#include "java/lang/IndexOutOfBoundsException.h"

namespace java::lang {

class ArrayIndexOutOfBoundsException : public IndexOutOfBoundsException {
public:
    ArrayIndexOutOfBoundsException() = default;
    explicit ArrayIndexOutOfBoundsException(JavaPtr<String, true> msg)
        : IndexOutOfBoundsException(std::move(msg))
    {
    }
    // The index form carries "Index = " and the index as its message.
    explicit ArrayIndexOutOfBoundsException(int index);
    ArrayIndexOutOfBoundsException(const ArrayIndexOutOfBoundsException&) = default;
    ~ArrayIndexOutOfBoundsException() override = default;
    TOLV_CLASS(ArrayIndexOutOfBoundsException, "java.lang.ArrayIndexOutOfBoundsException", IndexOutOfBoundsException)

    ArrayIndexOutOfBoundsException* TOLVinvokeconstructor();
    ArrayIndexOutOfBoundsException* TOLVinvokeconstructor(JavaPtr<String, true> msg);
    ArrayIndexOutOfBoundsException* TOLVinvokeconstructor(int index);
};

} // namespace java::lang
