#pragma once
// The end of the process after a fatal error, once its one line is written.

// Flushes the streams, closes SDL (giving back a full-screen display mode when the
// window is open) and exits with status 1.
[[noreturn]] void ExitAfterFatalError();
