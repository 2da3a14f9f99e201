// What a frame costs the main thread on this machine's OpenGL before the game draws anything:
// an SDL window of 720x1280 that clears and presents (and, if told, draws N small sprites of
// one texture, one copy each or all in one geometry call, or one copy each over an opaque picture
// as large as the window, the way the arena draws its background). Built and run by
// bench/window-floor.sh beside bench/window.sh, whose figures it puts in proportion (on a software
// OpenGL the present alone is most of a frame). With "first" as the third argument it prints
// instead the ms from the start of main to its first picture shown, and stops (bench/startup.sh's
// floor).
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double ThreadCpuMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int Compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double MonotonicMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
    const double started = MonotonicMs();
    const int firstOnly = argc > 3 && strcmp(argv[3], "first") == 0;
    const int sprites = argc > 1 ? atoi(argv[1]) : 0;
    const char* driver = argc > 2 ? argv[2] : "opengl";
    const int batched = argc > 3 && strcmp(argv[3], "geometry") == 0;
    const int backdrop = argc > 3 && strcmp(argv[3], "backdrop") == 0;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    // As the game does: the software renderer presents its own pixels, not through OpenGL.
    if (strcmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 720, 1280, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : NULL;
    if (!renderer) {
        fprintf(stderr, "window_floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, NULL, 0x80ff8040);
    SDL_Texture* sprite = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(whole, NULL, 0xff203050);
    SDL_Texture* background = SDL_CreateTextureFromSurface(renderer, whole);
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    enum { kFrames = 1800, kMostSprites = 4096 };
    static SDL_Vertex corners[kMostSprites * 4];
    static int indices[kMostSprites * 6];
    if (sprites > kMostSprites) return 1;
    static double cpu[kFrames];
    for (int f = 0; f < kFrames; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        const double start = ThreadCpuMs();
        SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
        SDL_RenderClear(renderer);
        if (backdrop) SDL_RenderCopy(renderer, background, NULL, NULL);
        for (int s = 0; s < sprites; ++s) {
            const SDL_Rect to = {(s * 37) % 650, (s * 53) % 1200, 64, 64};
            if (!batched) {
                SDL_RenderCopy(renderer, sprite, NULL, &to);
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                const float u = (float)(c & 1), v = (float)(c >> 1);
                corners[s * 4 + c] =
                    (SDL_Vertex){{to.x + u * to.w, to.y + v * to.h}, {255, 255, 255, 255}, {u, v}};
            }
            const int quad[6] = {0, 1, 2, 1, 3, 2};
            for (int i = 0; i < 6; ++i) indices[s * 6 + i] = s * 4 + quad[i];
        }
        if (batched && sprites > 0)
            SDL_RenderGeometry(renderer, sprite, corners, sprites * 4, indices, sprites * 6);
        SDL_RenderPresent(renderer);
        if (firstOnly) {
            printf("%.1f\n", MonotonicMs() - started);
            return 0;
        }
        cpu[f] = ThreadCpuMs() - start;
        SDL_Delay(16);
    }
    qsort(cpu, kFrames, sizeof cpu[0], Compare);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    printf("%-10s %7d %-9s %8.3f %8.3f\n", info.name, sprites,
           batched    ? "geometry"
           : backdrop ? "backdrop"
                      : "copies",
           cpu[kFrames / 2], cpu[kFrames * 99 / 100]);
    SDL_Quit();
    return 0;
}
