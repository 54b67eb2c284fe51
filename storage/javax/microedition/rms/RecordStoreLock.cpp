/*
 * Holds the one recursive mutex behind RecordStoreLock, built on first call.
 */
#include "javax/microedition/rms/RecordStoreLock.h"

namespace javax::microedition::rms {

std::recursive_mutex& recordStoreMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace javax::microedition::rms
