#pragma once
// Reads a small text file (a shader source) whole.

#include <string>

// The text up to its first NUL. A file of 10000 characters or more ends the process
// with status 1, as does a file that cannot be opened or read (a folder, say).
std::string ReadTextFile(const std::string& path);

// The same text for a reader that must go on: false, with the text left alone, where
// ReadTextFile would end the process.
bool TryReadTextFile(const std::string& path, std::string* text);
