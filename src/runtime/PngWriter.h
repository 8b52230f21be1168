#pragma once
#include <string>

// Reads back the current read buffer (width x height from the origin) and writes it
// as an RGB PNG, top row first. Returns false, after one line naming the file, on failure.
bool WriteFramePng(const std::string& path, int width, int height);
