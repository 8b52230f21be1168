// Writes one contact sheet of the whole demo: a small frame every two seconds from
// the start to the demo's end, each labelled with its time.
//
//   storyboard [--data DIR] [--silent] OUTPUT.png

#include <cairo.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "FrameSession.h"
#include "PngFile.h"
#include "common/CueSheet.h"
#include "common/Platform.h"
#include "common/Screen.h"

namespace {

constexpr int kFirst = 0, kLast = static_cast<int>(Cue::kDemoEnd), kStep = 2;
constexpr int kColumns = 7;
constexpr int kThumbWidth = 320, kThumbHeight = 180, kGap = 8;
constexpr int kCellHeight = kThumbHeight + kGap;

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: storyboard [--data DIR] [--silent] OUTPUT.png\n");
  std::exit(2);
}

// What the window shows, as a cairo surface of its own size.
cairo_surface_t* CaptureFrame() {
  cairo_surface_t* frame =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
  ReadFrameXrgb(kScreenWidth, kScreenHeight, cairo_image_surface_get_data(frame),
                cairo_image_surface_get_stride(frame));
  cairo_surface_mark_dirty(frame);
  return frame;
}

void DrawThumbnail(cairo_t* cr, cairo_surface_t* frame, double x, double y) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, static_cast<double>(kThumbWidth) / kScreenWidth,
              static_cast<double>(kThumbHeight) / kScreenHeight);
  cairo_set_source_surface(cr, frame, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// The band's first `lines` rows as RGB, through one row of `rgb`.
void WriteBand(cairo_surface_t* band, int lines, std::vector<unsigned char>& rgb, PngWriter& png) {
  cairo_surface_flush(band);
  const unsigned char* data = cairo_image_surface_get_data(band);
  const int stride = cairo_image_surface_get_stride(band);
  const size_t width = rgb.size() / 3;
  for (int line = 0; line < lines; ++line) {
    const auto* pixel = reinterpret_cast<const uint32_t*>(data + line * stride);
    for (size_t x = 0; x < width; ++x) {
      rgb[x * 3] = pixel[x] >> 16 & 0xff;
      rgb[x * 3 + 1] = pixel[x] >> 8 & 0xff;
      rgb[x * 3 + 2] = pixel[x] & 0xff;
    }
    png.WriteRows(rgb.data(), 1);
  }
}

// x and y are the thumbnail's top left corner in sheet pixels, so this must run outside the
// scaling used for the frame.
void DrawLabel(cairo_t* cr, double x, double y, int seconds) {
  char label[32];
  // 125 seconds reads "2:05  (125 s)".
  std::snprintf(label, sizeof label, "%d:%02d  (%d s)", seconds / 60, seconds % 60, seconds);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 14);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, label, &extents);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  // The box follows the measured text, with 5 pixels to spare on both sides: it starts at x + 4,
  // the text at x + 9.
  cairo_rectangle(cr, x + 4, y + 4, extents.x_advance + 10, 22);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  // The y given here is the baseline of the text, not its top.
  cairo_move_to(cr, x + 9, y + 20);
  cairo_show_text(cr, label);
}

}  // namespace

int main(int argc, char** argv) {
  UseDemoMemorySettings(argv);
  std::string dataDir = DEMO_DATA_DIR, output;
  bool silent = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc)
      dataDir = argv[++i];
    else if (arg == "--silent")
      silent = true;
    else if (output.empty() && arg[0] != '-')
      output = arg;
    else
      Usage();
  }
  if (output.empty()) Usage();
  output = std::filesystem::absolute(output).string();

  FrameSession session;
  if (!session.Open(dataDir, silent)) return 1;

  const int count = (kLast - kFirst) / kStep + 1;
  const int rows = (count + kColumns - 1) / kColumns;
  const int width = kColumns * (kThumbWidth + kGap) + kGap, height = rows * kCellHeight + kGap;

  // The sheet is drawn and written one band at a time, a row of frames with the halves of
  // the gaps around it: 1.8 MB in memory rather than the whole sheet's 15.7 MB. A frame's
  // filter reaches a pixel beyond its edges, never half a gap. Written as cairo's own
  // writer would (zlib's default level, a white bKGD), the file is the same bytes; it gets
  // its name when whole.
  const std::string part = output + ".part";
  PngWriter png;
  PngOptions options;
  options.compressionLevel = 6;
  options.whiteBackground = true;
  if (png.Open(part, width, height, 3, options) == PngResult::kCannotOpen) {
    std::fprintf(stderr, "storyboard: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
    return 1;
  }
  cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, kCellHeight + kGap);
  cairo_t* cr = cairo_create(band);
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * 3);

  for (int i = 0; i < count; ++i) {
    const int row = i / kColumns;
    const int top = row == 0 ? 0 : row * kCellHeight + kGap / 2;
    if (i % kColumns == 0) {
      cairo_set_source_rgb(cr, 0.09, 0.09, 0.09);
      cairo_paint(cr);
    }
    int seconds = kFirst + i * kStep;
    session.Render(seconds);
    cairo_surface_t* frame = CaptureFrame();
    session.Swap();

    double x = kGap + (i % kColumns) * (kThumbWidth + kGap);
    double y = kGap + row * kCellHeight - top;
    DrawThumbnail(cr, frame, x, y);
    cairo_surface_destroy(frame);
    DrawLabel(cr, x, y, seconds);
    std::fprintf(stderr, "\rstoryboard: %d/%d frames", i + 1, count);

    if (i % kColumns == kColumns - 1 || i == count - 1) {
      const int bottom = row == rows - 1 ? height : (row + 1) * kCellHeight + kGap / 2;
      WriteBand(band, bottom - top, rgb, png);
    }
  }
  std::fprintf(stderr, "\n");

  cairo_destroy(cr);
  cairo_surface_destroy(band);
  const PngResult written = png.Finish();
  if (written != PngResult::kWritten || std::rename(part.c_str(), output.c_str()) != 0) {
    if (written == PngResult::kWritten)
      std::fprintf(stderr, "storyboard: cannot write %s: %s\n", output.c_str(),
                   std::strerror(errno));
    else
      std::fprintf(stderr, "storyboard: failed writing %s\n", part.c_str());
    std::remove(part.c_str());
    return 1;
  }
  std::fprintf(stderr, "storyboard: wrote %s\n", output.c_str());
  return 0;
}
