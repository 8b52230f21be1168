#pragma once
// Writes 8-bit RGB or RGBA pixels as a PNG file: the frame tools' captures, the
// generated pictures and the tests' fixtures.
#include <memory>
#include <string>

struct PngOptions {
  int compressionLevel = 3;  // zlib's 0 (none) to 9 (smallest)
  // Only the "up" row filter instead of libpng's adaptive choice per row.
  bool upFilterOnly = false;
  // A bKGD chunk of white, as cairo's own writer adds.
  bool whiteBackground = false;
};

enum class PngResult { kWritten, kCannotOpen, kFailed };

// Writes a PNG a few rows at a time, so that the whole picture need never be in memory.
class PngWriter {
 public:
  PngWriter();
  ~PngWriter();  // closes a file left unfinished
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  // Creates `path` for `height` rows of `width` pixels of `channels` bytes (3: RGB, 4: RGBA)
  // and writes its header: kWritten then. After kCannotOpen, errno tells why.
  PngResult Open(const std::string& path, int width, int height, int channels,
                 const PngOptions& options = {});
  // The next `count` rows, tightly packed, top row first. Returns false once anything failed.
  bool WriteRows(const unsigned char* rows, int count);
  // Ends the file after its last row and closes it.
  PngResult Finish();

 private:
  struct State;
  std::unique_ptr<State> state;
};

// Writes `height` rows of `width` pixels of `channels` bytes (3: RGB, 4: RGBA), tightly
// packed, top row first. After kCannotOpen, errno tells why.
PngResult WritePng(const std::string& path, int width, int height, int channels,
                   const unsigned char* pixels, const PngOptions& options = {});
