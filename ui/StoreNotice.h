#pragma once

#include "engine/core/WriteResult.h"
#include "ui/CallbackResult.h"

#include <functional>
#include <string>

// Tells the player, in their language, that something they did could not be
// kept: the one way every screen reports a failed write (a save, a rename, a
// delete, an unlock, a studio change). It shows the scene's notice popup.
//
// A failure of one write (disk full, busy, any other error) is told every
// time, since trying again can work. A standing condition of the run (the
// folder cannot be written, saving is paused) is told once per run: later
// writes of the same run go on quietly, their changes holding in memory.
// The store's trouble found at start (read-only folder, key file missing,
// database in use, a damaged list that could not be copied) is told once by
// the first scene with popups.
class StoreNotice {
public:
    // The sentence for `result` in the game's language (empty for saved).
    static std::string Message(engine::WriteResult result);

    // Shows the notice for a write that was not saved. `onClosed` runs when
    // the player closes it, or at once when nothing is shown (a success, a
    // standing condition already told, no popups in the scene). Answers
    // whether a notice is shown.
    static bool Tell(engine::WriteResult result, ResultCallback onClosed = nullptr);

    // Tells the store's trouble found at start, once per run (PopUpMgr calls
    // it when a scene's popups start). Answers whether a notice is shown.
    // An offer set with SetStartOffer (a backup copy to restore) comes first:
    // when it shows, the notice is not needed.
    static bool TellStartProblems();
    static void SetStartOffer(std::function<bool()> offer);

    // Back to the state at process start (tests).
    static void ResetStatics();

private:
    static std::string StandingMessage();
    static inline bool standingTold = false;
    static inline std::function<bool()> startOffer;
};
