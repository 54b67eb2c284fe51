/*
 * Implements the sample block. The constructor takes the channel description and six arrays, and
 * each accessor guards its read. A values array is handed out only through the accessor that
 * matches the channel's data type. Per-sample reads check that their array exists and that the
 * index lies inside it.
 */
#include "javax/microedition/sensor/DataImpl.h"

#include "java/lang/IllegalStateException.h"
#include "java/lang/IndexOutOfBoundsException.h"

namespace javax::microedition::sensor {

using ::java::lang::IllegalStateException;
using ::java::lang::IndexOutOfBoundsException;

DataImpl* DataImpl::TOLVinvokeconstructor(JavaPtr<ChannelInfo, true> info, JavaPtr<JArray<double>, true> doubles,
    JavaPtr<JArray<int>, true> ints, JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> objects,
    JavaPtr<JArray<long long>, true> times, JavaPtr<JArray<float>, true> uncertaintyValues,
    JavaPtr<JArray<bool>, true> validityValues)
{
    Object::TOLVinvokeconstructor();
    // Stored without checks, so any array may be null; sampleAt reports a null one when it is
    // read.
    channelInfo = std::move(info);
    doubleValues = std::move(doubles);
    intValues = std::move(ints);
    objectValues = std::move(objects);
    timestamps = std::move(times);
    uncertainties = std::move(uncertaintyValues);
    validities = std::move(validityValues);
    return this;
}

namespace {
    // The values are read through the accessor of the channel's own data type only.
    void requireType(const JavaPtr<ChannelInfo, true>& info, int type)
    {
        if (info->getDataType() != type)
            throw IllegalStateException();
    }

    template <class T> T& sampleAt(const JavaPtr<JArray<T>, true>& values, int index)
    {
        // An absent array throws IllegalStateException, unlike a bad index.
        if (!values)
            throw IllegalStateException();
        // Example: with 4 timestamps, indexes 0 to 3 are read, and 4 or -1 throw
        // IndexOutOfBoundsException.
        if (index < 0 || index >= values->length)
            throw IndexOutOfBoundsException();
        // Returned by reference; the callers below return by value, so the sample is copied out.
        return values->span()[index];
    }
} // namespace

JavaPtr<JArray<double>, true> DataImpl::getDoubleValues()
{
    // Passing the type check can still return null when no double array was given.
    requireType(channelInfo, ChannelInfo::TYPE_DOUBLE);
    return doubleValues;
}

JavaPtr<JArray<int>, true> DataImpl::getIntValues()
{
    requireType(channelInfo, ChannelInfo::TYPE_INT);
    return intValues;
}

JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> DataImpl::getObjectValues()
{
    requireType(channelInfo, ChannelInfo::TYPE_OBJECT);
    return objectValues;
}

long long DataImpl::getTimestamp(int index) { return sampleAt(timestamps, index); }

float DataImpl::getUncertainty(int index) { return sampleAt(uncertainties, index); }

bool DataImpl::isValid(int index) { return sampleAt(validities, index); }

} // namespace javax::microedition::sensor
