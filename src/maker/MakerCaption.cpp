#include "maker/MakerCaption.h"

#include <cstdio>

#include "runtime/Window.h"

namespace {

// Hundredths of a second, cut rather than rounded, so a moment never shows a time still to come.
std::string Seconds(uint32_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%u.%02u", ms / 1000, ms % 1000 / 10);
  return text;
}

std::string SecondsOf(double t) { return Seconds(static_cast<uint32_t>(t * 1000 + 0.5)); }

}  // namespace

std::string MakerCaption(uint32_t ms, const std::vector<std::string>& scenes, bool paused,
                         const std::optional<SceneWindow>& loop, const std::string& note) {
  std::string caption = std::string(kWindowCaption) + " | " + Seconds(ms) + " s |";
  for (const std::string& scene : scenes) caption += " " + scene;
  if (scenes.empty()) caption += " -";
  if (paused) caption += " | paused";
  if (loop) caption += " | loop " + SecondsOf(loop->from) + "-" + SecondsOf(loop->until);
  if (!note.empty()) caption += " | " + note;
  return caption;
}
