#pragma once

class CheckAgeMgr;

// Builds the age check into the scene being built: the manager object
// "CheckAgeMgr", the age screen "CheckAgeCanvas" with its year wheel, and
// the terms popup "AgreeAgeTermCanvas", both hidden. The age screen draws
// above the scene's screens and under its notices and toasts. Call it from
// a scene builder that also builds the scene's popups (BuildPopUps).
CheckAgeMgr* BuildCheckAge();
