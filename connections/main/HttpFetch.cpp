// plimsett-http-fetch URL: opens the address through Connector::open, as the runtime's callers do, and prints
// the response's status line, its header fields in order and the size of its body; on failure, the reason.
// CA files named by CURL_CA_BUNDLE and SSL_CERT_FILE are trusted besides the system's certificates, as in every
// exchange of the library.
#include "java/io/IOException.h"
#include "java/io/InputStream.h"
#include "java/lang/String.h"
#include "javax/microedition/io/ConnectionNotFoundException.h"
#include "javax/microedition/io/Connector.h"
#include "javax/microedition/io/HttpConnection.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/Utf8Text.h"
#include <cstdio>
#include <string>

using namespace javax::microedition::io;

namespace {

std::string utf8(const JavaPtr<java::lang::String, true>& s)
{
    std::string out;
    if (!s)
        return "(none)";
    for (int i = 0; i < s->length(); ++i)
        appendUtf8(out, s->charAt(i));
    return out;
}

int fetch(const char* url)
{
    JavaPtr<HttpConnection, true> http = java_cast<HttpConnection>(Connector::open(jstr(url), Connector::READ));
    if (!http) {
        fprintf(stderr, "plimsett-http-fetch: %s is not an HTTP address\n", url);
        return 2;
    }
    int code = 0;
    try {
        code = http->getResponseCode();
    } catch (java::io::IOException&) {
        JavaPtr<HttpConnectionImpl, true> impl = java_cast<HttpConnectionImpl>(http);
        std::string reason = impl ? impl->failureReason() : "";
        fprintf(stderr, "plimsett-http-fetch: the exchange with %s failed: %s\n", url,
            reason.empty() ? "no reason given" : reason.c_str());
        return 1;
    }
    printf("status: %d %s\n", code, utf8(http->getResponseMessage()).c_str());
    for (int i = 0; http->getHeaderFieldKey(i); ++i)
        printf("%s: %s\n", utf8(http->getHeaderFieldKey(i)).c_str(), utf8(http->getHeaderField(i)).c_str());
    JavaPtr<java::io::InputStream, true> body = http->openInputStream();
    JavaPtr<JArray<signed char>, true> chunk = new JArray<signed char>(65536);
    long long size = 0;
    for (int n; (n = body->read(chunk, 0, chunk->length)) > 0;)
        size += n;
    printf("body: %lld bytes\n", size);
    http->close();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: plimsett-http-fetch URL\n");
        return 2;
    }
    HttpConnection::HttpConnection_staticInit();
    int status = 1;
    try {
        status = fetch(argv[1]);
    } catch (ConnectionNotFoundException&) {
        fprintf(stderr, "plimsett-http-fetch: no connection kind takes %s\n", argv[1]);
        status = 2;
    } catch (java::io::IOException&) {
        fprintf(stderr, "plimsett-http-fetch: the exchange with %s failed\n", argv[1]);
    } catch (java::lang::Throwable& t) {
        fprintf(stderr, "plimsett-http-fetch: %s\n", t.getClassTypeName());
    }
    HttpConnection::HttpConnection_staticDestroy();
    return status;
}
