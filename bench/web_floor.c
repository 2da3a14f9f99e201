// The floor under the web edition's frame on SDL's software renderer: a bare 540x960 canvas
// cleared and shown each animation frame, with N sprites of one texture (argv[1], default 0),
// nothing of the game. bench/web-frames.sh builds it with emcc and times it in Chromium as it
// times the game.
#include <SDL.h>
#include <emscripten.h>
#include <stdlib.h>

static SDL_Renderer* renderer;
static SDL_Texture* sprite;
static int sprites;
static unsigned frame;

static void OneFrame(void) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(renderer, 20, 30, 60, 255);
    SDL_RenderClear(renderer);
    for (int s = 0; s < sprites; ++s) {
        SDL_Rect at = {(int)((s * 37 + frame) % 480), (int)((s * 53 + frame / 2) % 900), 64, 64};
        SDL_RenderCopy(renderer, sprite, NULL, &at);
    }
    SDL_RenderPresent(renderer);
    ++frame;
}

int main(int argc, char** argv) {
    sprites = argc > 1 ? atoi(argv[1]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 540, 960, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : NULL;
    if (!renderer) return 1;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, NULL, 0xC0FFAA30u);
    sprite = SDL_CreateTextureFromSurface(renderer, pixels);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    emscripten_set_main_loop(OneFrame, 0, 0);
    return 0;
}
