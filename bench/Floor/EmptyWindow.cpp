// The floor of the start-up, wait and memory figures: an SDL program that does nothing but open
// a window as the game does (software renderer, no GL probe, 540x960) and present one frame. It
// prints the steady clock at that present and its peak memory, then quits.
//   ringfight_empty_window                      one cleared frame
//   ringfight_empty_window WxH[@X,Y] ...        that frame with pictures of those sizes (at those
//                                               places) made from pixels in memory, as the game's
//                                               picture cache gives them, drawn over it
//   ringfight_empty_window --idle S             then S seconds of a 60 Hz loop at rest (waiting for
//                                               events or the next 1/60 s), and its CPU share
// With pictures it also prints how long they took from the open window to the present.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

long long SteadyNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Picture {
  int w = 0, h = 0, x = 0, y = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<Picture> pictures;
  double idle = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--idle") == 0 && i + 1 < argc) {
      idle = std::atof(argv[++i]);
      continue;
    }
    Picture p;
    if (std::sscanf(argv[i], "%dx%d@%d,%d", &p.w, &p.h, &p.x, &p.y) >= 2 && p.w > 0 && p.h > 0 && p.w <= 4096 &&
        p.h <= 4096)
      pictures.push_back(p);
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "empty window: %s\n", SDL_GetError());
    return 1;
  }
  const long long open = SteadyNanos();
  SDL_SetRenderDrawColor(renderer, 11, 16, 38, 255);
  SDL_RenderClear(renderer);
  std::vector<SDL_Texture*> textures;
  std::vector<Uint32> pixels;
  for (const Picture& p : pictures) {
    pixels.assign(static_cast<size_t>(p.w) * static_cast<size_t>(p.h), 0xC0406080u + static_cast<Uint32>(p.w));
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, p.w, p.h);
    if (!t) continue;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(t, nullptr, pixels.data(), p.w * 4);
    SDL_Rect to{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer, t, nullptr, &to);
    textures.push_back(t);
  }
  SDL_RenderPresent(renderer);
  const long long presented = SteadyNanos();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("presented steady clock %lld ns\npeak rss %ld kB\n", presented, usage.ru_maxrss);
  if (!pictures.empty())
    std::printf("%zu pictures from the open window to the present %.3f ms\n", textures.size(),
                static_cast<double>(presented - open) / 1e6);
  if (idle > 0) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const long long from = SteadyNanos();
    long long next = from;
    while (SteadyNanos() - from < static_cast<long long>(idle * 1e9)) {
      next += 1000000000LL / 60;
      const long long wait = next - SteadyNanos();
      if (wait > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>((wait + 999999) / 1000000));
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
      }
    }
    getrusage(RUSAGE_SELF, &after);
    auto cpu = [](const rusage& u) {
      return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
             static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    };
    const double wall = static_cast<double>(SteadyNanos() - from) / 1e9;
    std::printf("idle cpu percent %.3f\n", 100.0 * (cpu(after) - cpu(before)) / wall);
  }
  std::fflush(stdout);
  for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
