#pragma once
#include "JArray.h"
#include "java/util/Enumeration.h"

namespace java::util {

// A cursor over an array that a collection filled with a copy of its contents.
class EnumerationImpl : public ::java::lang::Object, public Enumeration {
public:
    JavaPtr<JArray<JavaPtr<::java::lang::Object>>> elementArray;
    int32_t nextIndex = 0;

    explicit EnumerationImpl(JavaPtr<JArray<JavaPtr<::java::lang::Object>>> array);
    ~EnumerationImpl() override;
    TOLV_CLASS(EnumerationImpl, "java.util.EnumerationImpl", ::java::lang::Object, Enumeration)

    bool hasMoreElements() override;
    // Throws NoSuchElementException once every element was handed out.
    JavaPtr<::java::lang::Object> nextElement() override;
};

} // namespace java::util
