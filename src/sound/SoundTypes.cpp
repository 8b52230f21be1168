/*
 * Maps each result code to a fixed English sentence for display or logging; the texts are string
 * literals, so a caller may keep the pointer and must not free it.
 */
#include "sound/SoundTypes.h"

namespace Sound {

const char* ErrorString(Result result) {
  switch (result) {
    case OK:
      return "No error.";
    case ERR_INVALID_PARAM:
      return "An invalid parameter was passed to the sound layer.";
    case ERR_NOT_INITIALIZED:
      return "The sound system has not been initialised.";
    case ERR_ALREADY_INITIALIZED:
      return "The sound system is already initialised.";
    case ERR_FILE_NOT_FOUND:
      return "The sound file was not found.";
    case ERR_FILE_BAD:
      return "The sound file could not be read (unreadable or damaged).";
    case ERR_FORMAT:
      return "The sound file is not an Ogg Vorbis file.";
    case ERR_OUTPUT_INIT:
      return "The audio output could not be started.";
    case ERR_INVALID_HANDLE:
      return "An invalid or stopped handle was used.";
    case ERR_CHANNEL_BUSY:
      return "The channel is already playing a sound.";
    case ERR_MEMORY:
      return "Not enough memory.";
  }
  // Reached only by a value outside the enumerators, such as an int cast to Result. With no
  // default label, compilers that check enum switches can report a new code that lacks a text.
  return "Unknown sound layer error.";
}

}  // namespace Sound
