/*
 * Holds one channel's sample block as the poll built it: the description, one values array for
 * each data type, and three per-sample arrays. All fields are public and filled by the
 * constructor. The accessors in the source file check the type and the index on each read.
 */
#pragma once
#include "javax/microedition/sensor/ChannelInfo.h"
#include "javax/microedition/sensor/Data.h"

namespace javax::microedition::sensor {

// A block of samples as the sensor poll builds it. The references never change after construction; entry i of
// every present array belongs to sample i.
class DataImpl : public ::java::lang::Object, public virtual Data {
public:
    TOLV_CLASS(DataImpl, "javax.microedition.sensor.DataImpl", ::java::lang::Object, Data)

    JavaPtr<ChannelInfo, true> channelInfo;
    JavaPtr<JArray<double>, true> doubleValues;
    JavaPtr<JArray<int>, true> intValues;
    JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> objectValues;
    JavaPtr<JArray<long long>, true> timestamps;
    JavaPtr<JArray<float>, true> uncertainties;
    JavaPtr<JArray<bool>, true> validities;

    // Takes every array as it stands, with no check that their lengths agree.
    DataImpl* TOLVinvokeconstructor(JavaPtr<ChannelInfo, true> info, JavaPtr<JArray<double>, true> doubles,
        JavaPtr<JArray<int>, true> ints, JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> objects,
        JavaPtr<JArray<long long>, true> times, JavaPtr<JArray<float>, true> uncertaintyValues,
        JavaPtr<JArray<bool>, true> validityValues);

    // The only accessor with no type or index check.
    JavaPtr<ChannelInfo, true> getChannelInfo() override { return channelInfo; }
    JavaPtr<JArray<double>, true> getDoubleValues() override;
    JavaPtr<JArray<int>, true> getIntValues() override;
    JavaPtr<JArray<JavaPtr<::java::lang::Object, true>>, true> getObjectValues() override;
    long long getTimestamp(int index) override;
    float getUncertainty(int index) override;
    bool isValid(int index) override;
};

} // namespace javax::microedition::sensor
