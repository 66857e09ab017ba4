#pragma once

#include "engine/render/Window.h"

namespace tv {

/// Peak signal-to-noise ratio of two frames over their colour channels, in dB: how close a
/// shortcut's picture is to the plain one. Infinite for identical frames, 0 when the sizes
/// differ or a frame is empty.
double Psnr(const Image& a, const Image& b);

}  // namespace tv
