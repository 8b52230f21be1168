#pragma once
// Whether other windows hide the demo's window whole, for the main loop: SDL 1.2 tells only
// that it is unmapped or minimised.

// True while other windows cover the demo's window entirely, as the X server reports it;
// false where that cannot be known (no X display, a compositing desktop, Windows) and until
// the first change after the first call, which starts following it.
bool WindowFullyCovered();
