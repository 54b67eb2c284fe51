#pragma once
// The one lock of the framework-drawn user interface. The LCDUI tick holds it from start to end, and the
// high-level screens take it around every key and pointer dispatch and every change of a form or an item, so
// input on the main thread never runs beside a relayout, a tick or a paint on the ticker thread. It is
// recursive because listeners run under it and may change forms again. Whoever needs both takes it before a
// core canvas's own input scope, never after.
#include <mutex>

namespace javax::microedition::lcdui {

std::recursive_mutex& lcduiLock();
using LcduiGuard = std::lock_guard<std::recursive_mutex>;

} // namespace javax::microedition::lcdui
