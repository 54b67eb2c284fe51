#pragma once
#include "java/io/DataInputStream.h"
#include "java/io/DataOutputStream.h"
#include "javax/microedition/io/Connection.h"

namespace javax::microedition::io {

// Turns an address text into an open connection by asking the connection factories in a fixed order: HTTP and
// HTTPS, short messages, then the sensor factory that the sensor layer registers at start-up.
class Connector : public ::java::lang::Object {
public:
    TOLV_CLASS(Connector, "javax.microedition.io.Connector", ::java::lang::Object)

    static constexpr int READ = 1;
    static constexpr int WRITE = 2;
    static constexpr int READ_WRITE = 3;

    static JavaPtr<Connection, true> open(JavaPtr<::java::lang::String, true> url);
    static JavaPtr<Connection, true> open(JavaPtr<::java::lang::String, true> url, int mode);
    static JavaPtr<Connection, true> open(JavaPtr<::java::lang::String, true> url, int mode, bool timeouts);

    // The stream of a connection opened for READ or WRITE, holding the connection until the stream closes;
    // IllegalArgumentException when the connection has no such stream.
    static JavaPtr<::java::io::DataInputStream, true> openDataInputStream(JavaPtr<::java::lang::String, true> url);
    static JavaPtr<::java::io::DataOutputStream, true> openDataOutputStream(JavaPtr<::java::lang::String, true> url);
    static JavaPtr<::java::io::InputStream, true> openInputStream(JavaPtr<::java::lang::String, true> url);
    static JavaPtr<::java::io::OutputStream, true> openOutputStream(JavaPtr<::java::lang::String, true> url);

    // The sensor layer sits above this one, so its factory comes in through this hook. A null factory answers
    // null for every address.
    using SensorFactory
        = JavaPtr<Connection, true> (*)(const JavaPtr<java::lang::String, true>& url, int mode, bool timeouts);
    static void setSensorFactory(SensorFactory factory);
};

} // namespace javax::microedition::io
