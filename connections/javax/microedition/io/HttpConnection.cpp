#include "javax/microedition/io/HttpConnection.h"

#include "javax/microedition/io/HttpExchange.h"

namespace javax::microedition::io {

using ::java::lang::String;

JavaPtr<String, true> HttpConnection::GET;
JavaPtr<String, true> HttpConnection::HEAD;
JavaPtr<String, true> HttpConnection::POST;

// Start-up runs this before any other thread exists, as the transfer library's set-up requires.
void HttpConnection::HttpConnection_staticInit()
{
    HttpExchange::globalInit();
    GET = jstr("GET");
    HEAD = jstr("HEAD");
    POST = jstr("POST");
}

void HttpConnection::HttpConnection_staticDestroy()
{
    GET = nullptr;
    HEAD = nullptr;
    POST = nullptr;
    HttpExchange::globalCleanup();
}

} // namespace javax::microedition::io
