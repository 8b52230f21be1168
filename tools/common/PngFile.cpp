/*
 * Streams rows of pixels into a PNG file through libpng. Open creates the file and writes the
 * header, WriteRows appends rows, and Finish writes the end and closes; WritePng runs the three
 * for a picture held in memory. They share one State, whose failed flag turns later writes into
 * no-ops while the file still gets closed.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>

struct PngWriter::State {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  size_t rowBytes = 0;
  bool failed = false;

  // Each step that libpng may leave by longjmp sets its own jump point.
  bool WriteHeader(int width, int height, int channels, const PngOptions& options) {
    // libpng reports an error by jumping back here, where setjmp then returns nonzero. The jump
    // runs no destructors, so no local here may need one.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_compression_level(png, options.compressionLevel);
    if (options.upFilterOnly) png_set_filter(png, 0, PNG_FILTER_UP);
    const int colorType = channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Has to be set before png_write_info, which writes the chunk.
    if (options.whiteBackground) {
      png_color_16 white{};
      white.red = white.green = white.blue = white.gray = 255;
      png_set_bKGD(png, info, &white);
    }
    png_write_info(png, info);
    return true;
  }

  bool Write(const unsigned char* rows, int count) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < count; ++y)
      png_write_row(png, const_cast<unsigned char*>(rows + y * rowBytes));
    return true;
  }

  bool WriteEnd() {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, nullptr);
    return true;
  }

  // True if the file closed well.
  bool Close() {
    // Null after a failed open or an earlier Close, so the destructor may call this again after
    // Finish.
    if (!file) return false;
    if (png) png_destroy_write_struct(&png, &info);
    // fclose flushes what is still buffered, so a full disk may show only here.
    bool closed = std::fclose(file) == 0;
    file = nullptr;
    return closed;
  }
};

PngWriter::PngWriter() : state(std::make_unique<State>()) {}

PngWriter::~PngWriter() { state->Close(); }

PngResult PngWriter::Open(const std::string& path, int width, int height, int channels,
                          const PngOptions& options) {
  State& s = *state;
  s.file = std::fopen(path.c_str(), "wb");
  if (!s.file) return PngResult::kCannotOpen;
  s.rowBytes = static_cast<size_t>(width) * channels;
  s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  s.info = s.png ? png_create_info_struct(s.png) : nullptr;
  // With no info struct the header is skipped; the file stays open until Finish or the destructor.
  s.failed = !s.info || !s.WriteHeader(width, height, channels, options);
  return s.failed ? PngResult::kFailed : PngResult::kWritten;
}

bool PngWriter::WriteRows(const unsigned char* rows, int count) {
  State& s = *state;
  if (!s.failed) s.failed = !s.Write(rows, count);
  return !s.failed;
}

PngResult PngWriter::Finish() {
  State& s = *state;
  if (!s.failed) s.failed = !s.WriteEnd();
  const bool closed = s.Close();
  return closed && !s.failed ? PngResult::kWritten : PngResult::kFailed;
}

PngResult WritePng(const std::string& path, int width, int height, int channels,
                   const unsigned char* pixels, const PngOptions& options) {
  PngWriter writer;
  const PngResult opened = writer.Open(path, width, height, channels, options);
  // After kFailed the calls below still run: WriteRows does nothing, and Finish closes the file
  // and returns kFailed.
  if (opened == PngResult::kCannotOpen) return opened;
  writer.WriteRows(pixels, height);
  return writer.Finish();
}
