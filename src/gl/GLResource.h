#pragma once
// Common base of the GL object wrappers; each first-level class declares its own virtual destructor.

class GLResource {};
