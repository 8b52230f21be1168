/*
 * Turns one key press into a call on the transport, or into an outcome the caller must act on:
 * quitting and reloading are only reported, while pausing, seeking and looping are done here.
 * Jumps take their targets from the scene table through SceneJumps.
 */
#include "maker/MakerKeys.h"

#include <vector>

#include "maker/SceneJumps.h"

namespace {

// The scene whose showcase the key names (1 is the first, 0 the tenth), or -1.
int SceneNumber(SDLKey key) {
  // SDL numbers the digit keys in order, so 5 gives index 4.
  if (key >= SDLK_1 && key <= SDLK_9) return key - SDLK_1;
  if (key == SDLK_0) return 9;
  return -1;
}

}  // namespace

KeyOutcome ApplyKey(const SDL_keysym& key, Transport& transport, uint32_t frameMs) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return KeyOutcome::Quit;
    case SDLK_r:
    case SDLK_F5:
      return KeyOutcome::Reload;
    case SDLK_SPACE:
      transport.TogglePause();
      break;
    case SDLK_LEFT:
      transport.SeekBy(-1000);
      break;
    case SDLK_RIGHT:
      transport.SeekBy(1000);
      break;
    case SDLK_DOWN:
    case SDLK_PAGEDOWN:
      transport.SeekBy(-10000);
      break;
    case SDLK_UP:
    case SDLK_PAGEUP:
      transport.SeekBy(10000);
      break;
    case SDLK_HOME:
      transport.SeekTo(0);
      break;
    case SDLK_TAB:
      transport.SeekTo(NextShowcase(frameMs, !(key.mod & KMOD_SHIFT)));
      break;
    case SDLK_l:
      // The window is chosen once, at the press; playing on into another scene does not move the
      // loop.
      transport.Loop(transport.Looping() ? std::nullopt
                                         : std::optional<SceneWindow>(WindowOnScreen(frameMs)));
      break;
    default: {
      const int scene = SceneNumber(key.sym);
      const std::vector<uint32_t> moments = ShowcaseMoments();
      // Keys without a meaning give -1 and end here too, as does a digit beyond the last showcase.
      if (scene >= 0 && scene < static_cast<int>(moments.size())) transport.SeekTo(moments[scene]);
    }
  }
  return KeyOutcome::Handled;
}
