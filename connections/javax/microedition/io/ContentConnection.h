/*
 * An abstract stream connection that adds three questions about its content: encoding and type as
 * strings, and length as a 64-bit number, all supplied by implementers.
 */
#pragma once
#include "java/lang/String.h"
#include "javax/microedition/io/StreamConnection.h"

namespace javax::microedition::io {

class ContentConnection : public virtual StreamConnection {
public:
    TOLV_INTERFACE(ContentConnection, "javax.microedition.io.ContentConnection", StreamConnection)
    ~ContentConnection() override = default;

    virtual JavaPtr<::java::lang::String, true> getEncoding() = 0;
    virtual long long getLength() = 0;
    virtual JavaPtr<::java::lang::String, true> getType() = 0;
};

} // namespace javax::microedition::io
