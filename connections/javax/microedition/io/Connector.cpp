/*
 * Opens a connection for an address by asking the HTTP factory, the short-message factory and the
 * registered sensor factory in turn. It keeps the first non-null result and throws
 * ConnectionNotFoundException when none answers. The stream helpers open in READ or WRITE mode and
 * require the connection to offer that kind of stream. They then wrap the stream so the connection
 * stays alive until the stream closes.
 */
#include "javax/microedition/io/Connector.h"

#include "java/lang/IllegalArgumentException.h"
#include "javax/microedition/io/ConnectionFactories.h"
#include "javax/microedition/io/ConnectionNotFoundException.h"
#include "javax/microedition/io/ConnectionStreams.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/InputConnection.h"
#include "javax/microedition/io/OutputConnection.h"
#include <atomic>

namespace javax::microedition::io {

using ::java::lang::String;

namespace {
    // Written at start-up by the sensor layer, read by whichever thread opens a connection.
    std::atomic<Connector::SensorFactory> sensorFactory { nullptr };
}

// The store is atomic, so a factory set at start-up is seen by any thread that opens a connection
// later; null turns the sensor factory off.
void Connector::setSensorFactory(SensorFactory factory) { sensorFactory.store(factory); }

JavaPtr<Connection, true> Connector::open(JavaPtr<String, true> url) { return open(url, READ_WRITE); }

JavaPtr<Connection, true> Connector::open(JavaPtr<String, true> url, int mode) { return open(url, mode, false); }

JavaPtr<Connection, true> Connector::open(JavaPtr<String, true> url, int mode, bool timeouts)
{
    // No factory takes a missing address; the sensor factory is not handed one.
    if (!url)
        throw ConnectionNotFoundException();
    // HTTP is asked first, so the later factories see only addresses it answered null for.
    JavaPtr<Connection, true> c = HttpConnectionImpl::openConnection(url, mode, timeouts);
    if (!c)
        c = openMessageConnection(url, mode, timeouts);
    if (!c) {
        // The factory pointer is loaded once, so a concurrent replacement is either called whole
        // or not at all.
        if (SensorFactory factory = sensorFactory.load())
            c = factory(url, mode, timeouts);
    }
    if (!c)
        throw ConnectionNotFoundException();
    return c;
}

JavaPtr<::java::io::InputStream, true> Connector::openInputStream(JavaPtr<String, true> url)
{
    // A connection that is not an InputConnection produces IllegalArgumentException.
    JavaPtr<InputConnection, true> c = java_cast<InputConnection>(open(url, READ));
    if (!c)
        throw ::java::lang::IllegalArgumentException();
    // The wrapper holds c as a Connection, so closing the stream also closes the connection.
    return jnew<ConnectionInputStream>(JavaPtr<Connection, true>(c), c->openInputStream());
}

JavaPtr<::java::io::OutputStream, true> Connector::openOutputStream(JavaPtr<String, true> url)
{
    JavaPtr<OutputConnection, true> c = java_cast<OutputConnection>(open(url, WRITE));
    if (!c)
        throw ::java::lang::IllegalArgumentException();
    return jnew<ConnectionOutputStream>(JavaPtr<Connection, true>(c), c->openOutputStream());
}

JavaPtr<::java::io::DataInputStream, true> Connector::openDataInputStream(JavaPtr<String, true> url)
{
    JavaPtr<::java::io::InputStream, true> in = openInputStream(url);
    // The DataInputStream sits on the wrapper, so closing it reaches ConnectionInputStream and,
    // through it, the connection.
    return jnew<::java::io::DataInputStream>(in);
}

JavaPtr<::java::io::DataOutputStream, true> Connector::openDataOutputStream(JavaPtr<String, true> url)
{
    JavaPtr<::java::io::OutputStream, true> out = openOutputStream(url);
    return jnew<::java::io::DataOutputStream>(out);
}

} // namespace javax::microedition::io
