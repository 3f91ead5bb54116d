#pragma once

// The player's data at start: once per run the stored lists are read; when
// all is well today's backup copy is made (catalog/StoreBackup.h), and when
// the store cannot be read and a good copy exists, the first scene with
// popups offers it: restore it, or start fresh. Either way the files in use
// are kept aside, and the scene is opened again on the data now in place.
class DataRescue {
public:
    // Reads the lists and makes today's copy or notes the offer (once per
    // run; later calls do nothing).
    static void AtStart();
    // Shows the offer in the current scene's popups when there is one to
    // make (once per run). Answers whether it is shown.
    static bool Offer();
    // Whether the offer waits for the player's answer.
    static bool Offering() { return offering; }
    // Back to the state at process start (tests).
    static void ResetStatics();

private:
    static void Answer(bool restore);
    static inline bool checked = false;
    static inline bool offerPending = false;
    static inline bool offering = false;
};
