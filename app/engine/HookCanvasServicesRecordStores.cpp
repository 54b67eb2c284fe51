// The canvas's record-store operations: the record-store layer does the work under the canvas's prefix.
#include "HookCanvas.h"

using Records = JArray<JavaPtr<JArray<signed char>>>;

// Each record-store call goes straight to the recordStores member, and its result is returned
// unchanged.
bool HookCanvas::setRecordStoreData(JavaPtr<ByteArray> data, int index)
{
    return recordStores.setRecordStoreData(data, index);
}

// The Mult forms write and read a whole array of byte arrays at one index instead of a single byte
// array.
bool HookCanvas::setRecordStoreDataMult(JavaPtr<Records> records, int index)
{
    return recordStores.setRecordStoreDataMult(records, index);
}

JavaPtr<HookCanvas::ByteArray> HookCanvas::getRecordStoreData(int index)
{
    return recordStores.getRecordStoreData(index);
}

JavaPtr<Records> HookCanvas::getRecordStoreDataMult(int index) { return recordStores.getRecordStoreDataMult(index); }

// Unlike the single-store form, reports no success value.
void HookCanvas::accessAllRecordStoresWrite() { recordStores.accessAllRecordStoresWrite(); }

bool HookCanvas::accessRecordStoreWrite(int store) { return recordStores.accessRecordStoreWrite(store); }

JavaPtr<Records> HookCanvas::accessRecordStoreRead(int store) { return recordStores.accessRecordStoreRead(store); }
