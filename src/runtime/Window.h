#pragma once
// Opens the demo's OpenGL window, the screen's size, and loads the GL entry points.

#include "common/Screen.h"

constexpr const char* kWindowCaption = "dravenkit quorvel";

enum class WindowMode { Fullscreen, Windowed };

// A window when DRAVENKIT_WINDOW is set and not empty (the dravenkit-quorvel command's
// --window: the demo itself takes every argument as its start time), the full screen otherwise.
WindowMode ViewerWindowMode();

// Initialises SDL video, hides the cursor, requests the GL attributes, sets the
// video mode (as a window when the screen has no full-screen mode that size, and
// retrying once without multisampling), loads the GL entry points and discards the GL
// errors the window library left behind.
// Returns false, after one line saying why, when there is no usable GL context
// or a GL capability the demo needs is missing; the caller must then stop.
bool OpenDemoWindow(WindowMode mode);

// From now on SIGTERM and SIGINT queue a quit event, as a closed window does; before, they
// end the process at once (Platform.h).
void QuitOnStopSignals();

// Whether the window can be seen: neither unmapped, minimised nor covered whole by other
// windows (one partly covered is seen).
bool WindowSeen();
