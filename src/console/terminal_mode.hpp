// The terminal's line settings while the program edits lines itself: no echo and no line
// editing by the terminal, one byte at a time, but Ctrl-C, Ctrl-\ and Ctrl-Z still signal.
// The settings found are given back on every way out, from a signal handler too.
#pragma once

/// Puts the terminal `fd` in the editing mode, keeping its settings to give back; false (and
/// nothing changed) when `fd` is no terminal, the mode cannot be set, or it is already wanted.
bool enterEditingMode(int fd);

/// Gives the terminal back its settings from before enterEditingMode; nothing when the mode is
/// not in force. Async-signal-safe.
void leaveEditingMode();

/// Sets the editing mode again after leaveEditingMode, as a program continued after Ctrl-Z
/// needs; nothing when the mode was never entered or was given up. Async-signal-safe.
void reenterEditingMode();

/// Gives the terminal back its settings for good: reenterEditingMode does nothing after it.
void giveUpEditingMode();
