#pragma once

class PopUpMgr;

// Builds a scene's popups: the manager object "PopUpMgr" and, hidden, one
// canvas for every popup kind of this folder (toast, yes/no, block, text
// input, scene load, new menu, notice), laid out in the game's popup look.
// Other kinds (the watch-ad popup) are added by their folders to the
// manager's popUpCanvases. Call it from a scene builder.
PopUpMgr* BuildPopUps();
