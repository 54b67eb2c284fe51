/*
 * An IOException subtype, which Connector throws when no factory opens an address.
 */
#pragma once
#include "java/io/IOException.h"

namespace javax::microedition::io {
TOLV_EXCEPTION_CLASS(
    ConnectionNotFoundException, ::java::io::IOException, "javax.microedition.io.ConnectionNotFoundException")
}
