#pragma once

// Gives the desktop window the game's mark as its icon (nothing headless).
void ApplyWindowIcon();
