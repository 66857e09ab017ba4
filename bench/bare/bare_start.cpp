// The floor for a cold start: a bare SDL + SDL_ttf + SDL_mixer program that opens a
// headless window and software renderer, draws a frame like the level's first one
// (a gradient background, the HUD's texts in DejaVu Sans, a few rings and a ball),
// presents it and quits. Linked against those three libraries only.
//   bare_start [--size WxH] [--audio]
// --audio also opens (and at the end closes) the mixer's output device, as a program
// with sound does; without it the mixer is initialised but no device is opened.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Ring(SDL_Renderer* r, float cx, float cy, float radius, float width, SDL_Color c) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / n;
        const float ca = std::cos(a), sa = std::sin(a);
        v.push_back({{cx + ca * (radius - width), cy + sa * (radius - width)}, c, {0, 0}});
        v.push_back({{cx + ca * radius, cy + sa * radius}, c, {0, 0}});
        if (i > 0) {
            const int b = 2 * i;
            idx.insert(idx.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Text(SDL_Renderer* r, TTF_Font* f, const char* s, int x, int y) {
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s, {255, 255, 255, 255});
    if (!surf) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, surf);
    SDL_Rect d{x, y, surf->w, surf->h};
    SDL_RenderCopy(r, t, nullptr, &d);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(surf);
}

}  // namespace

int main(int argc, char** argv) {
    int w = 540, h = 960;
    bool audio = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--audio") == 0) audio = true;
        if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &w, &h);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("bare", 0, 0, w, h, SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    if (!win || !r) return 1;
    if (TTF_Init() != 0) return 1;
    Mix_Init(0);
    if (audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
            return 1;
    }
    TTF_Font* big = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", h / 27);
    TTF_Font* small = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", h / 45);
    if (!big || !small) return 1;

    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    // The background: a one-pixel-wide gradient stretched over the screen.
    Uint32 column[64];
    for (int i = 0; i < 64; ++i) {
        const int k = i * 255 / 63;
        column[i] = 0xFF000000u | static_cast<Uint32>((19 - 11 * k / 255) << 16) |
                    static_cast<Uint32>((23 - 14 * k / 255) << 8) | static_cast<Uint32>(42 - 23 * k / 255);
    }
    SDL_Texture* bg = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 64);
    SDL_UpdateTexture(bg, nullptr, column, 4);
    SDL_SetTextureScaleMode(bg, SDL_ScaleModeLinear);
    SDL_RenderCopy(r, bg, nullptr, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Text(r, big, "0", w * 20 / 540, h * 28 / 960);
    Text(r, small, "0", w * 20 / 540, h * 70 / 960);
    Text(r, big, "30 m.", w * 220 / 540, h * 28 / 960);
    const SDL_Color rings[3] = {{255, 200, 80, 255}, {240, 80, 120, 255}, {40, 210, 160, 255}};
    for (int i = 0; i < 3; ++i)
        Ring(r, fw * (0.42f + 0.08f * i), fh * 0.15f, fw * 0.03f, fw * 0.006f, rings[i]);
    Ring(r, fw * 0.5f, fh * 0.19f, fw * 0.032f, fw * 0.008f, {255, 200, 80, 255});
    Ring(r, fw * 0.5f, fh * 0.62f, fw * 0.02f, fw * 0.02f, {255, 110, 120, 255});
    SDL_SetRenderDrawColor(r, 51, 115, 217, 230);
    SDL_Rect pause{w * 450 / 540, h * 15 / 960, w * 75 / 540, h * 75 / 960};
    SDL_RenderFillRect(r, &pause);
    SDL_RenderPresent(r);

    SDL_DestroyTexture(bg);
    TTF_CloseFont(big);
    TTF_CloseFont(small);
    TTF_Quit();
    if (audio) Mix_CloseAudio();
    Mix_Quit();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}
