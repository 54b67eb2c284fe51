#pragma once
#include "java/io/InputStream.h"
#include "java/lang/String.h"
#include "javax/microedition/io/Connector.h"
#include "javax/microedition/io/HttpConnectionImpl.h"
#include "javax/microedition/io/HttpExchange.h"
#include <string>

namespace connectionstest {

// Text of a String of ASCII or ISO-8859-1 characters; "<null>" for null.
std::string text(const JavaPtr<java::lang::String, true>& s);
inline JavaPtr<java::lang::String, true> jtext(const std::string& s) { return jstr(s.c_str()); }

// Connector::open of the address, as the HTTP connection it must be.
JavaPtr<javax::microedition::io::HttpConnectionImpl, true> openHttp(const std::string& url);

// Every byte left in the stream.
std::string readAll(const JavaPtr<java::io::InputStream, true>& in);

// Shortens the silence limit for one test.
class ScopedSilenceLimit {
public:
    explicit ScopedSilenceLimit(long long ms) { javax::microedition::io::HttpExchange::setSilenceLimitMs(ms); }
    ~ScopedSilenceLimit()
    {
        javax::microedition::io::HttpExchange::setSilenceLimitMs(
            javax::microedition::io::HttpExchange::DEFAULT_SILENCE_LIMIT_MS);
    }
};

} // namespace connectionstest
