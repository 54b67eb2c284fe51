#pragma once

namespace host {

// The device key codes the keyboard is mapped onto.
enum DeviceKey : int {
    KeyUp = -1,
    KeyDown = -2,
    KeyLeft = -3,
    KeyRight = -4,
    KeyFire = -5,
    KeySoftLeft = -6,
    KeySoftRight = -7,
    KeyDelete = -8,
};

} // namespace host
