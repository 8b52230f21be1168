#pragma once
// Reports pending GL errors under a label and remembers whether there were any.

#include <string>

class GLUtility {
 public:
  GLUtility() = delete;

  // Prints each pending error (at most ten) as one numbered line on stderr; sets HadError.
  static void CheckErrors(const std::string& label);
  // Discards pending errors (at most ten) and clears HadError.
  static void ClearErrors();

  // Outcome of the last CheckErrors; read right after the check.
  static bool HadError;
};
