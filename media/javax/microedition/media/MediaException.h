/*
 * Thrown by PlayerImpl when platform playback, pausing or seeking fails.
 */
#pragma once
#include "java/lang/Exception.h"

namespace javax::microedition::media {
TOLV_EXCEPTION_CLASS(MediaException, ::java::lang::Exception, "javax.microedition.media.MediaException")
}
