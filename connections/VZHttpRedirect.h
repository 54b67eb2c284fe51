#pragma once
#include "java/lang/String.h"

// The target of a redirect: a Location that names a scheme stays as it is; any other value is a reference
// resolved against the address just requested (RFC 3986), so it keeps that address's scheme, host and port.
JavaPtr<::java::lang::String, true> resolveRedirectLocation(
    const JavaPtr<::java::lang::String, true>& base, const JavaPtr<::java::lang::String, true>& location);
