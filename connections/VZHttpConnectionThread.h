#pragma once
// The application's HTTP worker: one GET or POST on a thread of its own, fixed request headers, redirects
// followed here (at most MAX_REDIRECTS), and the whole body downloaded into `buffer`, where the owner reads it.
//
// Threads: the owner may call killThread at any moment. Every field is guarded by the worker's monitor, which
// the worker holds for each step that touches the connection or the buffer, and lets go of only while the
// exchange runs (getResponseCode), which a close from the owner cuts short. The response body is already in
// memory when the exchange ends, so no read made under the monitor blocks. An owner that reads `buffer` and
// `bytesReceived` together takes the worker's monitor; `bytesReceived` never counts past the current buffer.
//
// The worker and its thread hold each other until killThread drops `thread`; every path through run ends there.
#include "JArray.h"
#include "java/io/DataInputStream.h"
#include "java/lang/Runnable.h"
#include "java/lang/Thread.h"
#include "javax/microedition/io/HttpConnection.h"
#include "platform/SharedRef.h"

class VZHttpConnectionThread : public ::java::lang::Object, public virtual ::java::lang::Runnable {
public:
    using String = ::java::lang::String;
    using ByteArray = JArray<signed char>;

    static constexpr int32_t Encoding_Default = 0;
    static constexpr int32_t Encoding_OctetStream = 1;
    static constexpr int32_t Encoding_Form = 2;
    static constexpr int32_t PARAM_VZ_HTTPCONNECTION_DOWNLOAD_IN_CHUNKS = 0;
    static constexpr int32_t PARAM_VZ_HTTPCONNECTION_FLUSH_BEFORE_CLOSE = 0;
    // A longer chain ends like a redirect without a Location, so A -> B -> A cannot loop for ever.
    static constexpr int MAX_REDIRECTS = 20;
    // An announced length is trusted for the first allocation up to this size; beyond it the buffer grows as
    // bytes arrive.
    static constexpr int32_t MAX_PREALLOCATED_BYTES = 64 * 1024 * 1024;

    // The owner that started the latest worker (the application canvas); the worker calls nothing on it.
    static inline platform::SharedRef<::java::lang::Object> parent;

    JavaPtr<::java::lang::Thread, true> thread;
    JavaPtr<::javax::microedition::io::HttpConnection, true> connection;
    bool closing = false;
    JavaPtr<String, true> url;
    int32_t kind = 0;
    JavaPtr<ByteArray, true> postData;
    int32_t responseCode = 0;
    JavaPtr<::java::io::DataInputStream, true> inputStream;
    bool receiving = false;
    int32_t contentLength = 0;
    int32_t bytesReceived = 0;
    JavaPtr<ByteArray, true> buffer;

    // Tests: runs on the worker's thread after each stored step of the download, outside the monitor.
    static inline void (*m_downloadStepHook)(VZHttpConnectionThread* worker) = nullptr;

    ~VZHttpConnectionThread() override;
    TOLV_CLASS(VZHttpConnectionThread, "VZHttpConnectionThread", ::java::lang::Object, ::java::lang::Runnable)

    VZHttpConnectionThread* TOLVinvokeconstructor();

    // Keeps the request and starts the worker's thread at priority 5. A body makes the request a POST.
    virtual void initConnection(JavaPtr<::java::lang::Object, true> owner, JavaPtr<String, true> address,
        int32_t contentKind, JavaPtr<ByteArray, true> body);
    // Marks the worker as stopping and closes its connection; closing is never cleared.
    virtual void closeConnection();
    // closeConnection, then lets go of the thread.
    virtual void killThread();
    virtual void setPostHeaders();
    // The request loop; leaves `connection` holding the final response's connection, or null.
    virtual void openConnection();
    void run() override;

    static void VZHttpConnectionThread_globalStaticDestroy();

private:
    // The download of the final response's body into `buffer`.
    void download(const JavaPtr<::java::io::DataInputStream, true>& in);
    // Closes the connection of a redirect without marking the worker as stopping.
    void dropConnection();
};
