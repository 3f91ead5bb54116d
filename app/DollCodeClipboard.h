#pragma once

class UserCharacterState;

// The editor's copy and paste of doll codes through the system clipboard.
class DollCodeClipboard {
public:
    // Puts the doll's code on the clipboard and says so in a toast (or, when
    // the clipboard cannot be written, in a notice). Answers whether it is there.
    static bool Copy(const UserCharacterState& doll);
    // Reads a doll code from the clipboard and adds its doll as a new slot;
    // anything else on the clipboard is told in a notice and changes nothing.
    // Answers whether a doll was added.
    static bool Paste();
};
