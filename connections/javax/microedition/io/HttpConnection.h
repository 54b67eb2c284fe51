/*
 * The HTTP connection interface: a content connection that exposes the parsed address and the
 * request method and fields before the exchange, and the status line and response header fields
 * after it. Three shared method-name strings are static members, created and released by the
 * static init and destroy pair. The HTTP_ constants hold standard status codes for comparing with
 * getResponseCode.
 */
#pragma once
#include "javax/microedition/io/ContentConnection.h"

namespace javax::microedition::io {

class HttpConnection : public virtual ContentConnection {
public:
    TOLV_INTERFACE(HttpConnection, "javax.microedition.io.HttpConnection", ContentConnection)
    ~HttpConnection() override = default;

    // The request methods, created by HttpConnection_staticInit and released by HttpConnection_staticDestroy.
    static JavaPtr<::java::lang::String, true> GET;
    static JavaPtr<::java::lang::String, true> HEAD;
    static JavaPtr<::java::lang::String, true> POST;
    // staticInit also prepares the exchange layer, so it runs before any connection is used.
    // staticDestroy releases the strings before cleaning that layer up.
    static void HttpConnection_staticInit();
    static void HttpConnection_staticDestroy();

    // Standard HTTP status codes by class: 2xx success, 3xx redirection, 4xx client error, 5xx
    // server error.
    static constexpr int HTTP_OK = 200;
    static constexpr int HTTP_CREATED = 201;
    static constexpr int HTTP_ACCEPTED = 202;
    static constexpr int HTTP_NOT_AUTHORITATIVE = 203;
    static constexpr int HTTP_NO_CONTENT = 204;
    static constexpr int HTTP_RESET = 205;
    static constexpr int HTTP_PARTIAL = 206;
    static constexpr int HTTP_MULT_CHOICE = 300;
    static constexpr int HTTP_MOVED_PERM = 301;
    static constexpr int HTTP_MOVED_TEMP = 302;
    static constexpr int HTTP_SEE_OTHER = 303;
    static constexpr int HTTP_NOT_MODIFIED = 304;
    static constexpr int HTTP_USE_PROXY = 305;
    static constexpr int HTTP_TEMP_REDIRECT = 307;
    static constexpr int HTTP_BAD_REQUEST = 400;
    static constexpr int HTTP_UNAUTHORIZED = 401;
    static constexpr int HTTP_PAYMENT_REQUIRED = 402;
    static constexpr int HTTP_FORBIDDEN = 403;
    static constexpr int HTTP_NOT_FOUND = 404;
    static constexpr int HTTP_BAD_METHOD = 405;
    static constexpr int HTTP_NOT_ACCEPTABLE = 406;
    static constexpr int HTTP_PROXY_AUTH = 407;
    static constexpr int HTTP_CLIENT_TIMEOUT = 408;
    static constexpr int HTTP_CONFLICT = 409;
    static constexpr int HTTP_GONE = 410;
    static constexpr int HTTP_LENGTH_REQUIRED = 411;
    static constexpr int HTTP_PRECON_FAILED = 412;
    static constexpr int HTTP_ENTITY_TOO_LARGE = 413;
    static constexpr int HTTP_REQ_TOO_LONG = 414;
    static constexpr int HTTP_UNSUPPORTED_TYPE = 415;
    static constexpr int HTTP_UNSUPPORTED_RANGE = 416;
    static constexpr int HTTP_EXPECT_FAILED = 417;
    static constexpr int HTTP_INTERNAL_ERROR = 500;
    static constexpr int HTTP_NOT_IMPLEMENTED = 501;
    static constexpr int HTTP_BAD_GATEWAY = 502;
    static constexpr int HTTP_UNAVAILABLE = 503;
    static constexpr int HTTP_GATEWAY_TIMEOUT = 504;
    static constexpr int HTTP_VERSION = 505;

    // HttpConnectionImpl passes 0 as the default for the date, expires and last-modified fields,
    // and that default is returned when the field is absent.
    virtual long long getDate() = 0;
    virtual long long getExpiration() = 0;
    virtual JavaPtr<::java::lang::String, true> getFile() = 0;
    // getHeaderField(int) and getHeaderFieldKey walk the fields in stored order;
    // HttpConnectionImpl returns null for an index outside the range.
    virtual JavaPtr<::java::lang::String, true> getHeaderField(int n) = 0;
    // HttpConnectionImpl ignores case when looking a name up and returns the first matching
    // field's value.
    virtual JavaPtr<::java::lang::String, true> getHeaderField(JavaPtr<::java::lang::String, true> name) = 0;
    virtual long long getHeaderFieldDate(JavaPtr<::java::lang::String, true> name, long long def) = 0;
    // def comes back when no field has that name.
    virtual int getHeaderFieldInt(JavaPtr<::java::lang::String, true> name, int def) = 0;
    virtual JavaPtr<::java::lang::String, true> getHeaderFieldKey(int n) = 0;
    // The address parts are fixed when the connection is made, so these getters need no exchange.
    virtual JavaPtr<::java::lang::String, true> getHost() = 0;
    virtual long long getLastModified() = 0;
    virtual int getPort() = 0;
    virtual JavaPtr<::java::lang::String, true> getProtocol() = 0;
    virtual JavaPtr<::java::lang::String, true> getQuery() = 0;
    virtual JavaPtr<::java::lang::String, true> getRef() = 0;
    // In HttpConnectionImpl the method and properties can be set only while the connection is new,
    // and only GET, POST or HEAD is accepted as a method. Anything else throws IOException.
    virtual JavaPtr<::java::lang::String, true> getRequestMethod() = 0;
    virtual JavaPtr<::java::lang::String, true> getRequestProperty(JavaPtr<::java::lang::String, true> key) = 0;
    // HttpConnectionImpl runs the exchange on the first response-side call; getResponseCode gives
    // 0 when no status line was stored.
    virtual int getResponseCode() = 0;
    virtual JavaPtr<::java::lang::String, true> getResponseMessage() = 0;
    virtual JavaPtr<::java::lang::String, true> getURL() = 0;
    virtual void setRequestMethod(JavaPtr<::java::lang::String, true> method) = 0;
    virtual void setRequestProperty(JavaPtr<::java::lang::String, true> key, JavaPtr<::java::lang::String, true> value)
        = 0;
};

} // namespace javax::microedition::io
