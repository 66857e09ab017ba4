/*
 * Turns looping on at construction, since a plain source starts without it.
 */
#include "engine/audio/MusicPlayer.h"

namespace tv {

MusicPlayer::MusicPlayer(AudioDevice& device) : source_(device) { source_.SetLoop(true); }

}  // namespace tv
