#pragma once
// Reads a data file whole, for the readers of shaders and meshes.

#include <cstddef>
#include <string>

// The file's bytes, at most `limit` of them. A file that cannot be opened or read (a
// folder, an I/O error) ends the process with one line on standard error,
// "<reader>: cannot open <path>: <reason>" or "<reader>: cannot read <path>: <reason>",
// and status 1.
std::string ReadWholeFile(const char* reader, const std::string& path, std::size_t limit);
