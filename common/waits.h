// Waits. Messages pause before the program stops, some writers pause
// between steps, and the graphics library waits in its own loops.
#pragma once

namespace halv {

// Sleeps s whole seconds; s <= 0 returns at once.
void pausesec(int s);
// Waits ms milliseconds; ms <= 0 returns at once.
void pausems(int ms);
// The pause that lets a user read a message before the text goes on: only
// when someone can read it, so not when standard input is no terminal (a
// script or a pipe) nor in script mode.
void pause_after_message(int s);
// The same wait, used by the library's own loops.
void waitms(int ms);

// Tests turn the waits off so that stopping paths run without delay.
void set_waits_enabled(bool on);

}  // namespace halv
