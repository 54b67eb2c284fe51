#pragma once
#include "javax/microedition/io/HttpConnection.h"

namespace javax::microedition::io {

class HttpsConnection : public virtual HttpConnection {
public:
    TOLV_INTERFACE(HttpsConnection, "javax.microedition.io.HttpsConnection", HttpConnection)
    ~HttpsConnection() override = default;

    // The certificate details of the secured link; null here, where the link's checks are libcurl's.
    virtual JavaPtr<::java::lang::Object, true> getSecurityInfo() = 0;
};

} // namespace javax::microedition::io
