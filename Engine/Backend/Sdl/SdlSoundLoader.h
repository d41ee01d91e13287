// Reads sound files for the mixer: an effect decoded whole and converted once to the mixer's
// format (16-bit at its rate), a tune opened to stream. WAV through SDL, Ogg Vorbis through
// stb_vorbis, told apart by their first bytes. Works without an audio device.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Engine/Backend/Sdl/AudioMixer.h"

namespace Engine {

class SdlSoundLoader {
 public:
  // Null, with the reason, when the file cannot be read or decoded.
  static std::unique_ptr<AudioMixer::Clip> LoadClip(const std::string& path, int rate, std::string& error);
  // Ogg Vorbis streams from the file's bytes, decoded as it plays, until a copy decoded whole on a
  // thread of its own takes over (when it is short enough to keep); anything else is read whole.
  static std::unique_ptr<MusicStream> OpenMusic(const std::string& path, int rate, std::string& error);
  // The same from a file's bytes.
  static std::unique_ptr<AudioMixer::Clip> DecodeClip(const std::vector<unsigned char>& bytes, int rate,
                                                      std::string& error);
  static std::unique_ptr<MusicStream> StreamMusic(std::vector<unsigned char> bytes, int rate, std::string& error);
};

}  // namespace Engine
