#pragma once
#include <string>

#include "Surface.h"

// The raw mesh text: one quad per line, 4 positions then 4 normals, "%.6g" numbers.
std::string FormatRaw(const Model& model);

// Writes FormatRaw(model) to path; false after one line on stderr when it cannot.
bool WriteRaw(const std::string& path, const Model& model);
