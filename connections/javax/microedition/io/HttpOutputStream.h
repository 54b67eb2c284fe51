#pragma once
#include "java/io/ByteArrayOutputStream.h"

namespace javax::microedition::io {

class HttpConnectionImpl;

// A request body buffer. Its connection is not counted: the connection holds the stream, so a counted
// reference back would keep both alive forever. The connection clears the pointer when it closes, dies or hands
// out a newer buffer.
class HttpOutputStream : public ::java::io::ByteArrayOutputStream {
public:
    HttpConnectionImpl* m_connection = nullptr;

    ~HttpOutputStream() override;
    TOLV_CLASS(HttpOutputStream, "javax.microedition.io.HttpOutputStream", ::java::io::ByteArrayOutputStream)

    HttpOutputStream* TOLVinvokeconstructor(HttpConnectionImpl* connection);

    // Hands the bytes to the request while it is being built; otherwise they stay.
    void flush() override;
};

} // namespace javax::microedition::io
