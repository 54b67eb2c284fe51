/*
 * Runs one HTTP request on a worker thread. initConnection stores the request and starts the
 * thread. run calls openConnection to send the request and follow redirects, opens the body
 * stream, hands it to download, and always ends in killThread. Every step that touches the
 * worker's fields runs inside a startSync scope, and these scopes nest: closeConnection calls
 * dropConnection and killThread calls closeConnection. The closing flag is the shared stop signal;
 * once a close or a failed step sets it, each loop stops at its next check.
 */
#include "VZHttpConnectionThread.h"

#include "VZHttpRedirect.h"
#include "java/io/IOException.h"
#include "java/io/OutputStream.h"
#include "java/lang/Exception.h"
#include "java/lang/LockObject.h"
#include "java/lang/System.h"
#include "javax/microedition/io/Connector.h"
#include <algorithm>
#include <new>

using ::java::lang::LockObject;
using ::java::lang::String;
using ::javax::microedition::io::HttpConnection;

namespace {

// Only these four codes lead openConnection to another request; any other code, such as 200 or
// 404, is kept as the final response.
bool isRedirect(int code) { return code == 301 || code == 302 || code == 303 || code == 307; }

// A zero-filled array of exactly n bytes, or null when the memory is not there.
JavaPtr<JArray<signed char>, true> newBuffer(int32_t n)
{
    JavaPtr<JArray<signed char>, true> b = new JArray<signed char>(n);
    // A length other than n marks the allocation as failed; download treats the resulting null as
    // a reason to stop.
    return b->length == n ? b : nullptr;
}

} // namespace

VZHttpConnectionThread::~VZHttpConnectionThread() = default;

VZHttpConnectionThread* VZHttpConnectionThread::TOLVinvokeconstructor()
{
    Object::TOLVinvokeconstructor();
    return this;
}

void VZHttpConnectionThread::VZHttpConnectionThread_globalStaticDestroy() { parent.store(nullptr); }

void VZHttpConnectionThread::initConnection(
    JavaPtr<Object, true> owner, JavaPtr<String, true> address, int32_t contentKind, JavaPtr<ByteArray, true> body)
{
    // parent is static, so a worker started later replaces the owner stored by an earlier one.
    parent.store(owner);
    JavaPtr<::java::lang::Thread, true> started;
    {
        JavaPtr<LockObject, true> sync = startSync();
        url = address;
        kind = contentKind;
        postData = body;
        // The thread holds this worker as its Runnable and thread holds the thread, so neither is
        // released until killThread clears thread.
        thread = jnew<::java::lang::Thread>(JavaPtr<Runnable, true>(this));
        thread->setPriority(5);
        started = thread;
    }
    // Started after the monitor is released, so run finds url, kind and postData already set
    // rather than waiting on this caller's scope.
    started->start();
}

void VZHttpConnectionThread::closeConnection()
{
    JavaPtr<LockObject, true> sync = startSync();
    closing = true;
    dropConnection();
}

void VZHttpConnectionThread::dropConnection()
{
    JavaPtr<LockObject, true> sync = startSync();
    if (!connection)
        return;
    // The field is cleared before close is called, so a nested or later call finds null and
    // returns at the check above; an IOException from close is ignored.
    JavaPtr<HttpConnection, true> c = connection;
    connection = nullptr;
    try {
        c->close();
    } catch (::java::io::IOException&) {
    }
}

void VZHttpConnectionThread::killThread()
{
    JavaPtr<LockObject, true> sync = startSync();
    closeConnection();
    // closing stays set afterwards, so openConnection on this worker returns at once.
    thread = nullptr;
}

void VZHttpConnectionThread::setPostHeaders()
{
    JavaPtr<LockObject, true> sync = startSync();
    const char* type = nullptr;
    switch (kind) {
    case Encoding_Default:
        type = "*/*";
        break;
    case Encoding_OctetStream:
        type = "application/octet-stream";
        break;
    case Encoding_Form:
        type = "application/x-www-form-urlencoded";
        break;
    default:
        // Any other kind leaves the request with no Content-Type or Accept header.
        return;
    }
    connection->setRequestProperty(jstr("Content-Type"), jstr(type));
    connection->setRequestProperty(jstr("Accept"), jstr("*/*"));
}

void VZHttpConnectionThread::openConnection()
{
    int redirects = 0;
    try {
        for (;;) {
            JavaPtr<HttpConnection, true> c;
            {
                JavaPtr<LockObject, true> sync = startSync();
                // Checked at the start of every pass, so a close between redirects ends the loop
                // before another connection is opened.
                if (!url || closing)
                    return;
                JavaPtr<::javax::microedition::io::Connection, true> opened
                    = ::javax::microedition::io::Connector::open(url);
                c = java_cast<HttpConnection>(opened);
                if (!c) {
                    // Another kind of connection ends the request like a failure.
                    opened->close();
                    // connection is still null here, so this only sets closing; run then finds no
                    // connection and goes straight to killThread.
                    closeConnection();
                    return;
                }
                // Stored before anything is sent, so from here every exit, including the catch
                // below, closes it through closeConnection or dropConnection.
                connection = c;
                c->setRequestProperty(jstr("User-Agent"), jstr("tolvane"));
                c->setRequestProperty(jstr("Content-Language"), jstr("en-UK"));
                c->setRequestProperty(jstr("Connection"), jstr("close"));
                // postData is never changed by the loop, so each followed redirect repeats the
                // same method and body.
                if (!postData) {
                    c->setRequestMethod(HttpConnection::GET);
                } else {
                    c->setRequestMethod(HttpConnection::POST);
                    // setPostHeaders takes the monitor again inside this scope and reads kind and
                    // connection, both set by now.
                    setPostHeaders();
                    c->setRequestProperty(jstr("Content-Length"), String::valueOf(postData->length));
                    JavaPtr<::java::io::OutputStream, true> out = c->openOutputStream();
                    out->write(postData);
                    out->close();
                }
            }

            // The exchange runs without the monitor, so a killThread meanwhile can close the connection and
            // end it; this worker's reference keeps the connection alive until then.
            int code = c->getResponseCode();

            // Held for the rest of the pass, so responseCode, url and connection change together
            // as the owner sees them.
            JavaPtr<LockObject, true> sync = startSync();
            if (closing)
                return;
            responseCode = code;
            if (!isRedirect(code))
                return;
            JavaPtr<String, true> location
                = ++redirects > MAX_REDIRECTS ? nullptr : c->getHeaderField(jstr("Location"));
            if (!location) {
                dropConnection();
                return;
            }
            // Resolved against the old url before the drop; dropConnection leaves closing false,
            // so the loop goes on with the new address.
            url = resolveRedirectLocation(url, location);
            dropConnection();
        }
    } catch (::java::lang::Exception&) {
        // Any Exception, such as ConnectionNotFoundException from Connector::open or an
        // IOException while sending, ends the request as stopped.
        closeConnection();
    }
}

void VZHttpConnectionThread::run()
{
    openConnection();
    JavaPtr<::java::io::DataInputStream, true> in;
    {
        JavaPtr<LockObject, true> sync = startSync();
        // No connection here means the request failed, reached a non-HTTP address or ran out of
        // redirects; nothing is downloaded.
        if (connection && !closing) {
            try {
                inputStream = connection->openDataInputStream();
                if (inputStream)
                    contentLength = static_cast<int32_t>(connection->getLength());
            } catch (::java::io::IOException&) {
                // A failed open leaves inputStream null and contentLength 0, so in stays null
                // below.
                inputStream = nullptr;
            }
            in = inputStream;
        }
    }
    if (in)
        download(in);
    // Every path through run reaches this, whether or not a body was read.
    killThread();
}

void VZHttpConnectionThread::download(const JavaPtr<::java::io::DataInputStream, true>& in)
{
    bool announced = false;
    {
        JavaPtr<LockObject, true> sync = startSync();
        if (closing)
            return;
        // Only a positive length counts as announced; 0 and -1 take the byte-by-byte branch.
        announced = contentLength >= 1;
        // Example: an announced 100 MiB body starts with a 64 MiB buffer; an unannounced one
        // starts with 1024 bytes.
        buffer = newBuffer(announced ? std::min(contentLength, MAX_PREALLOCATED_BYTES) : 1024);
        if (!buffer)
            return;
        receiving = true;
    }
    try {
        for (;;) {
            {
                JavaPtr<LockObject, true> sync = startSync();
                if (closing)
                    break;
                if (announced) {
                    if (bytesReceived >= contentLength)
                        break;
                    if (bytesReceived == buffer->length) {
                        // Computed in 64 bits so doubling cannot overflow; a full 64 MiB buffer
                        // for a 100 MiB body grows to min(128 MiB, 100 MiB) = 100 MiB.
                        int64_t grown = std::max<int64_t>(2LL * buffer->length, buffer->length + 1024LL);
                        JavaPtr<ByteArray, true> larger = newBuffer(int32_t(std::min<int64_t>(grown, contentLength)));
                        if (!larger) {
                            closing = true;
                            break;
                        }
                        ::java::lang::System::arraycopy(buffer, 0, larger, 0, bytesReceived);
                        buffer = larger;
                    }
                    int n = in->read(buffer, bytesReceived, buffer->length - bytesReceived);
                    // A body that ends before its announced length sets closing, as a failed
                    // allocation does, instead of ending quietly.
                    if (n < 1) {
                        closing = true;
                        break;
                    }
                    bytesReceived += n;
                } else {
                    // Without a length, one byte is read per pass, and end of stream ends the
                    // download without setting closing.
                    int b = in->read();
                    if (b < 0)
                        break;
                    if (bytesReceived == buffer->length) {
                        // Grows by 1024 bytes at a time, 1024 to 2048 to 3072, each copy keeping
                        // the bytes received so far.
                        JavaPtr<ByteArray, true> larger = newBuffer(bytesReceived + 1024);
                        if (!larger) {
                            closing = true;
                            break;
                        }
                        ::java::lang::System::arraycopy(buffer, 0, larger, 0, bytesReceived);
                        buffer = larger;
                    }
                    // Stored before bytesReceived is raised, so bytesReceived never counts a byte
                    // not yet in buffer.
                    buffer->span()[bytesReceived] = static_cast<signed char>(b);
                    ++bytesReceived;
                }
            }
            // Runs once per stored step outside the monitor: per chunk with a known length, per
            // byte without one.
            if (m_downloadStepHook)
                m_downloadStepHook(this);
        }
    } catch (::java::io::IOException&) {
    }
}
