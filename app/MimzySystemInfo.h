#pragma once

// What the device tells about its screen furniture. On the desktop the
// on-screen keyboard does not exist and the input method's candidate window
// belongs to the system, so nothing is covered: the height is 0.
class MimzySystemInfo {
public:
    static int GetKeyboardHeight(bool includeInput) {
        (void)includeInput;
        return 0;
    }
};
