// A round trip through DataOutputStream and DataInputStream over byte arrays: ints and writeUTF strings.
#include "BenchLoop.h"
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/lang/String.h"

using namespace java::io;
using java::lang::String;

namespace {

// Writes 100 int and string pairs, then reads them back: the ints sum to 4950 and the strings,
// "question text " plus 0 to 99, are 15 or 16 characters long, 1590 in all, so 6540 is returned.
long long dataStreams()
{
    static const JavaPtr<String> text = jstr("question text ");
    JavaPtr<ByteArrayOutputStream> bytes = jnew<ByteArrayOutputStream>();
    JavaPtr<DataOutputStream> out = jnew<DataOutputStream>(JavaPtr<OutputStream>(bytes));
    for (int i = 0; i < 100; ++i) {
        out->writeInt(i);
        out->writeUTF(text + i);
    }
    // The reads mirror the write order, int then UTF, over one snapshot of the bytes taken after
    // all writes.
    JavaPtr<DataInputStream> in
        = jnew<DataInputStream>(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(bytes->toByteArray())));
    long long n = 0;
    for (int i = 0; i < 100; ++i) {
        n += in->readInt();
        n += in->readUTF()->length();
    }
    return n;
}

void BM_DataStreams(benchmark::State& state) { runWorkload<dataStreams>(state); }

} // namespace

BENCHMARK(BM_DataStreams);
