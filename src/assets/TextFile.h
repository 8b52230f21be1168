#pragma once
// Reads a small text file (a shader source) whole.

#include <string>

// The text up to its first NUL. A file of 10000 characters or more ends the process
// with status 1, as does a file that cannot be opened or read (a folder, say).
std::string ReadTextFile(const std::string& path);
