#include "java/util/Vector.h"
#include "java/lang/ArrayIndexOutOfBoundsException.h"
#include "java/lang/NullPointerException.h"
#include "java/lang/String.h"
#include "java/util/EnumerationImpl.h"
#include "java/util/NoSuchElementException.h"
#include <algorithm>
#include <atomic>
#include <typeinfo>
#include <utility>

using java::lang::ArrayIndexOutOfBoundsException;
using java::lang::Object;

namespace java::util {

using ObjectArray = JArray<JavaPtr<Object>>;

namespace {

    // Moves o into a slot beyond the elements, which holds null. The caller has just written o's two words one
    // at a time; reading them back as one wide load, as the compiler would for a plain move, waits for those
    // writes to finish.
    void takeInto(JavaPtr<Object>& slot, JavaPtr<Object>& o)
    {
        if (slot.smart) [[unlikely]] { // storage set from outside may hold objects beyond the elements
            slot = std::move(o);
            return;
        }
        ::java::lang::Smart* smart = o.smart;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        slot.typed = o.typed;
        slot.smart = smart;
        o.smart = nullptr;
        o.typed = nullptr;
    }

} // namespace

Vector::~Vector() = default;

Vector* Vector::TOLVinvokeconstructor() { return TOLVinvokeconstructor(0, DEFAULT_CAPACITY_INCREMENT); }

Vector* Vector::TOLVinvokeconstructor(int initialCapacity)
{
    return TOLVinvokeconstructor(initialCapacity, DEFAULT_CAPACITY_INCREMENT);
}

Vector* Vector::TOLVinvokeconstructor(int initialCapacity, int increment)
{
    Object::TOLVinvokeconstructor();
    capacityIncrement = increment;
    elementData = new ObjectArray(initialCapacity);
    return this;
}

void Vector::replaceStorage(int newCapacity)
{
    // Storage only this vector holds grows in place, into room the array keeps beyond its length, so filling a
    // vector one increment at a time does not copy every element at every step. The array never leaves the
    // vector, and a vector is used by one thread at a time, so nothing changes its count while it is read:
    // the count is exact on any thread.
    bool sole = elementData->refCount.load() == 1;
    if (newCapacity >= elementData->length && sole) {
        elementData->growTo(newCapacity);
        return;
    }
    JavaPtr<ObjectArray> grown = new ObjectArray(newCapacity);
    int keep = std::min(elementCount, newCapacity);
    for (int i = 0; i < keep; ++i)
        grown->data[i] = sole ? std::move(elementData->data[i]) : elementData->data[i];
    elementData = std::move(grown);
}

int Vector::size() { return elementCount; }

bool Vector::isEmpty() { return elementCount == 0; }

int Vector::capacity() { return elementData->length; }

JavaPtr<Object> Vector::elementAt(int index) { return (*elementData)[index]; }

JavaPtr<Object> Vector::firstElement() { return (*elementData)[0]; }

JavaPtr<Object> Vector::lastElement()
{
    if (elementCount == 0)
        throw NoSuchElementException();
    return elementData->data[elementCount - 1];
}

bool Vector::contains(JavaPtr<Object> o)
{
    for (int i = 0; i < elementCount; ++i) {
        if (elementData->data[i].smart == o.smart)
            return true;
    }
    return false;
}

int Vector::indexOf(JavaPtr<Object> o) { return indexOf(o, 0); }

int Vector::indexOf(JavaPtr<Object> o, int index)
{
    if (index < 0)
        throw ArrayIndexOutOfBoundsException();
    for (int i = index; i < elementCount; ++i) {
        JavaPtr<Object>& e = elementData->data[i];
        if (!o) {
            if (!e)
                return i;
        } else if (e.smart == o.smart || o->equals(e)) {
            return i;
        }
    }
    return -1;
}

int Vector::lastIndexOf(JavaPtr<Object> o) { return lastIndexOf(o, elementCount - 1); }

int Vector::lastIndexOf(JavaPtr<Object> o, int index)
{
    if (index < 0)
        return -1;
    if (index >= elementCount)
        throw ArrayIndexOutOfBoundsException();
    for (int i = index; i >= 0; --i) {
        if (elementData->data[i].smart == o.smart)
            return i;
    }
    return -1;
}

void Vector::copyInto(JavaPtr<ObjectArray> anArray)
{
    if (!anArray)
        throw ::java::lang::NullPointerException();
    if (anArray->length < elementCount)
        throw ArrayIndexOutOfBoundsException();
    for (int i = 0; i < elementCount; ++i)
        anArray->data[i] = elementData->data[i];
}

JavaPtr<Enumeration> Vector::elements()
{
    JavaPtr<ObjectArray> copy = new ObjectArray(elementCount);
    for (int i = 0; i < elementCount; ++i)
        copy->data[i] = elementData->data[i];
    return JavaPtr<EnumerationImpl>(new EnumerationImpl(std::move(copy)));
}

void Vector::addElement(JavaPtr<Object> o)
{
    // A subclass may take insertions over, so it gets this one through insertElementAt. A plain Vector, whose
    // insertElementAt is this class's own, appends here without the second call.
    if (&typeid(*this) != &typeid(Vector)) [[unlikely]] {
        insertElementAt(std::move(o), elementCount);
        return;
    }
    JavaPtr<Object>* slots = roomForOne();
    takeInto(slots[elementCount], o);
    ++elementCount;
}

// A full storage grows by the increment, and by at least one slot whatever the increment says. Answers the
// storage's slots, which have room for one more element.
JavaPtr<Object>* Vector::roomForOne()
{
    if (elementCount == elementData->length) {
        ensureCapacity(elementCount + std::max(capacityIncrement, 1));
        if (elementCount >= elementData->length)
            throw ArrayIndexOutOfBoundsException();
    }
    return elementData->data;
}

void Vector::insertElementAt(JavaPtr<Object> o, int index)
{
    if (index < 0 || index > elementCount)
        throw ArrayIndexOutOfBoundsException();
    JavaPtr<Object>* slots = roomForOne();
    for (int p = elementCount - 1; p >= index; --p)
        slots[p + 1] = std::move(slots[p]);
    takeInto(slots[index], o);
    ++elementCount;
}

void Vector::setElementAt(JavaPtr<Object> o, int index)
{
    if (index >= 0 && index < elementCount)
        elementData->data[index] = std::move(o);
}

void Vector::removeElementAt(int index)
{
    if (index < 0 || index >= elementCount)
        throw ArrayIndexOutOfBoundsException();
    JavaPtr<Object>* slots = elementData->data;
    int last = elementCount - 1;
    // The removed element is released once the vector is whole again. Each later element moves down into the
    // slot emptied just before it, so the moves have nothing to release.
    JavaPtr<Object> removed = std::move(slots[index]);
    for (int p = index; p < last; ++p) {
        slots[p].smart = slots[p + 1].smart;
        slots[p].typed = slots[p + 1].typed;
        slots[p + 1].smart = nullptr;
        slots[p + 1].typed = nullptr;
    }
    elementCount = last;
}

bool Vector::removeElement(JavaPtr<Object> o)
{
    for (int i = 0; i < elementCount; ++i) {
        if (elementData->data[i].smart == o.smart) {
            removeElementAt(i);
            return true;
        }
    }
    return false;
}

void Vector::removeAllElements()
{
    for (int i = 0; i < elementCount; ++i)
        elementData->data[i] = nullptr;
    elementCount = 0;
}

void Vector::ensureCapacity(int minCapacity)
{
    if (elementData->length < minCapacity)
        replaceStorage(minCapacity);
}

void Vector::trimToSize()
{
    if (elementCount < elementData->length)
        replaceStorage(elementCount);
}

void Vector::setSize(int newSize)
{
    if (newSize < 0)
        throw ArrayIndexOutOfBoundsException();
    if (newSize > elementData->length)
        ensureCapacity(newSize);
    if (newSize < elementCount) {
        for (int i = newSize; i < elementData->length; ++i)
            elementData->data[i] = nullptr;
    }
    elementCount = newSize;
}

JavaPtr<::java::lang::String> Vector::toString()
{
    JavaPtr<::java::lang::String> text = jstr("[");
    for (int i = 0; i < elementCount; ++i) {
        if (i > 0)
            text = text + JavaPtr<Object>(jstr(", "));
        text = text + elementData->data[i];
    }
    return text + JavaPtr<Object>(jstr("]"));
}

} // namespace java::util
