#pragma once
#include "JArray.h"
#include "java/util/Enumeration.h"

namespace java::lang {
class String;
}

namespace java::util {

// A growable array of references. The storage grows by `capacityIncrement` slots (at least one) only when an
// insertion finds it full, and every slot beyond the size holds null, so elementAt answers null for any index
// from size() to capacity() - 1. Indices outside the storage throw ArrayIndexOutOfBoundsException.
class Vector : public ::java::lang::Object {
public:
    static constexpr int32_t DEFAULT_CAPACITY_INCREMENT = 10;

    int32_t capacityIncrement = 0;
    int32_t elementCount = 0;
    JavaPtr<JArray<JavaPtr<::java::lang::Object>>> elementData;

    ~Vector() override;
    JavaPtr<::java::lang::String> toString() override;
    TOLV_CLASS(Vector, "java.util.Vector", ::java::lang::Object)

    Vector* TOLVinvokeconstructor();
    Vector* TOLVinvokeconstructor(int initialCapacity);
    Vector* TOLVinvokeconstructor(int initialCapacity, int capacityIncrement);

    virtual void addElement(JavaPtr<::java::lang::Object> o);
    virtual int capacity();
    virtual bool contains(JavaPtr<::java::lang::Object> o);
    virtual void copyInto(JavaPtr<JArray<JavaPtr<::java::lang::Object>>> anArray);
    virtual JavaPtr<::java::lang::Object> elementAt(int index);
    virtual JavaPtr<Enumeration> elements();
    virtual void ensureCapacity(int minCapacity);
    virtual JavaPtr<::java::lang::Object> firstElement();
    virtual int indexOf(JavaPtr<::java::lang::Object> o);
    virtual int indexOf(JavaPtr<::java::lang::Object> o, int index);
    virtual void insertElementAt(JavaPtr<::java::lang::Object> o, int index);
    virtual bool isEmpty();
    virtual JavaPtr<::java::lang::Object> lastElement();
    virtual int lastIndexOf(JavaPtr<::java::lang::Object> o);
    virtual int lastIndexOf(JavaPtr<::java::lang::Object> o, int index);
    virtual void removeAllElements();
    virtual bool removeElement(JavaPtr<::java::lang::Object> o);
    virtual void removeElementAt(int index);
    virtual void setElementAt(JavaPtr<::java::lang::Object> o, int index);
    virtual void setSize(int newSize);
    virtual int size();
    virtual void trimToSize();

private:
    void replaceStorage(int newCapacity);
    JavaPtr<::java::lang::Object>* roomForOne();
};

} // namespace java::util
