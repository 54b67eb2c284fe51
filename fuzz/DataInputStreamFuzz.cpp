// DataInputStream over arbitrary bytes. The first byte gives the length of an operation script that follows it;
// the rest is the stream. The script runs in a loop until the data is used up: every typed read, bulk reads,
// skips and mark/reset. Nothing may read outside the data, results stay in their ranges, and every string
// that readUTF answers must survive writeUTF and readUTF unchanged.
#include "java/io/ByteArrayInputStream.h"
#include "java/io/ByteArrayOutputStream.h"
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "java/io/EOFException.h"
#include "java/lang/String.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace java::io;

namespace {

void checkRoundTrip(const JavaPtr<java::lang::String>& s)
{
    JavaPtr<ByteArrayOutputStream> sink = jnew<ByteArrayOutputStream>();
    jnew<DataOutputStream>(JavaPtr<OutputStream>(sink))->writeUTF(s);
    JavaPtr<DataInputStream> again
        = jnew<DataInputStream>(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(sink->toByteArray())));
    JavaPtr<java::lang::String> back = again->readUTF();
    if (!back->equals(s) || again->read() != -1)
        abort();
}

void runOperation(DataInputStream& in, uint8_t op, uint8_t arg)
{
    switch (op % 16) {
    case 0:
        in.readBoolean();
        break;
    case 1:
        in.readByte();
        break;
    case 2:
        if (in.readUnsignedByte() < -1)
            abort();
        break;
    case 3:
        in.readShort();
        break;
    case 4:
        if (static_cast<unsigned>(in.readUnsignedShort()) > 0xFFFF)
            abort();
        break;
    case 5:
        in.readChar();
        break;
    case 6:
        in.readInt();
        break;
    case 7:
        in.readLong();
        break;
    case 8:
        in.readFloat();
        break;
    case 9:
        in.readDouble();
        break;
    case 10:
        checkRoundTrip(in.readUTF());
        break;
    case 11:
        in.readFully(new JArray<signed char>(arg), 0, arg);
        break;
    case 12:
        if (in.skipBytes(arg) > arg)
            abort();
        break;
    case 13:
        in.mark(arg);
        in.read();
        in.reset();
        break;
    case 14: {
        JavaPtr<JArray<signed char>> b = new JArray<signed char>(16);
        int off = arg % 17;
        int got = in.read(b, off, 16 - off);
        if (got > 16 - off || got < -1)
            abort();
        break;
    }
    default:
        if (in.available() < 0)
            abort();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    size_t scriptLength = std::min<size_t>(data[0], size - 1);
    const uint8_t* script = data + 1;
    JavaPtr<JArray<signed char>> bytes = new JArray<signed char>(static_cast<int>(size - 1 - scriptLength));
    if (bytes->length)
        memcpy(bytes->data, script + scriptLength, size_t(bytes->length));

    JavaPtr<ByteArrayInputStream> source = jnew<ByteArrayInputStream>(bytes);
    JavaPtr<DataInputStream> in = jnew<DataInputStream>(JavaPtr<InputStream>(source));
    try {
        for (size_t step = 0; step < 4096; ++step) {
            uint8_t op = scriptLength ? script[step % scriptLength] : 10;
            uint8_t arg = scriptLength ? script[(step + 1) % scriptLength] : 0;
            runOperation(*in, op, arg);
            if (source->available() == 0 && in->read() == -1)
                break;
        }
    } catch (EOFException&) {
    }

    // The same bytes read as a sequence of strings through the interface view.
    JavaPtr<DataInputStream> strings = jnew<DataInputStream>(JavaPtr<InputStream>(jnew<ByteArrayInputStream>(bytes)));
    try {
        for (;;)
            checkRoundTrip(DataInputStream::readUTF(JavaPtr<DataInput>(strings)));
    } catch (EOFException&) {
    }
    return 0;
}
