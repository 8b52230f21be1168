// Writes one contact sheet of the whole demo: a small frame every two seconds from
// the start to the demo's end, each labelled with its time.
//
//   storyboard [--data DIR] [--silent] OUTPUT.png

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FrameCapture.h"
#include "FrameSession.h"
#include "common/CueSheet.h"
#include "common/Platform.h"
#include "common/Screen.h"

namespace {

constexpr int kFirst = 0, kLast = static_cast<int>(Cue::kDemoEnd), kStep = 2;
constexpr int kColumns = 7;
constexpr int kThumbWidth = 320, kThumbHeight = 180, kGap = 8;

[[noreturn]] void Usage() {
  std::fprintf(stderr, "usage: storyboard [--data DIR] [--silent] OUTPUT.png\n");
  std::exit(2);
}

// Copies top-row-first RGB into a cairo surface of the same size.
cairo_surface_t* FrameSurface(const std::vector<unsigned char>& rgb) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kScreenWidth, kScreenHeight);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
    const unsigned char* in = &rgb[static_cast<size_t>(y) * kScreenWidth * 3];
    for (int x = 0; x < kScreenWidth; ++x, in += 3) row[x] = (in[0] << 16) | (in[1] << 8) | in[2];
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

void DrawLabel(cairo_t* cr, double x, double y, int seconds) {
  char label[32];
  std::snprintf(label, sizeof label, "%d:%02d  (%d s)", seconds / 60, seconds % 60, seconds);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 14);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, label, &extents);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
  cairo_rectangle(cr, x + 4, y + 4, extents.x_advance + 10, 22);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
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
  cairo_surface_t* sheet =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, kColumns * (kThumbWidth + kGap) + kGap,
                                 rows * (kThumbHeight + kGap) + kGap);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.09, 0.09, 0.09);
  cairo_paint(cr);

  std::vector<unsigned char> rgb;
  for (int i = 0; i < count; ++i) {
    int seconds = kFirst + i * kStep;
    session.Render(seconds);
    ReadFrameRgb(kScreenWidth, kScreenHeight, rgb);
    session.Swap();

    double x = kGap + (i % kColumns) * (kThumbWidth + kGap);
    double y = kGap + (i / kColumns) * (kThumbHeight + kGap);
    cairo_surface_t* frame = FrameSurface(rgb);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, static_cast<double>(kThumbWidth) / kScreenWidth,
                static_cast<double>(kThumbHeight) / kScreenHeight);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(frame);
    DrawLabel(cr, x, y, seconds);
    std::fprintf(stderr, "\rstoryboard: %d/%d frames", i + 1, count);
  }
  std::fprintf(stderr, "\n");

  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(sheet, output.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "storyboard: cannot write %s: %s\n", output.c_str(),
                 cairo_status_to_string(status));
    return 1;
  }
  std::fprintf(stderr, "storyboard: wrote %s\n", output.c_str());
  return 0;
}
