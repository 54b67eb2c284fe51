/*
 * Walks an array's elements in index order; nextIndex only moves forward, so each element is
 * handed out once.
 */
#include "java/util/EnumerationImpl.h"
#include "java/util/NoSuchElementException.h"

namespace java::util {

EnumerationImpl::EnumerationImpl(JavaPtr<JArray<JavaPtr<::java::lang::Object>>> array)
    : elementArray(std::move(array))
{
}

EnumerationImpl::~EnumerationImpl() = default;

// A null array counts as empty.
bool EnumerationImpl::hasMoreElements() { return elementArray && nextIndex < elementArray->length; }

JavaPtr<::java::lang::Object> EnumerationImpl::nextElement()
{
    if (!hasMoreElements())
        throw NoSuchElementException();
    return elementArray->data[nextIndex++];
}

} // namespace java::util
