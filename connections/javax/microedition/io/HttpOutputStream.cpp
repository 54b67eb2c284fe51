/*
 * Buffers a request body and, on flush, passes the bytes to the connection. They are cleared only
 * when sendData accepts them, so a refused flush keeps them for a later try.
 */
#include "javax/microedition/io/HttpOutputStream.h"

#include "javax/microedition/io/HttpConnectionImpl.h"

namespace javax::microedition::io {

HttpOutputStream::~HttpOutputStream() = default;

HttpOutputStream* HttpOutputStream::TOLVinvokeconstructor(HttpConnectionImpl* connection)
{
    ByteArrayOutputStream::TOLVinvokeconstructor();
    m_connection = connection;
    return this;
}

void HttpOutputStream::flush()
{
    if (size() == 0 || !m_connection)
        return;
    if (m_connection->sendData(toByteArray()))
        reset();
}

} // namespace javax::microedition::io
