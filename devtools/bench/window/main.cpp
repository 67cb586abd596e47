// The least a program needs to show a picture the way the app does: an SDL window with an OpenGL ES 3 context, cleared
// once a frame. The benchmarks time the app's launch, and weigh its memory, against it. It tells its first picture as
// the app does, and then waits for events until it is closed.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main() {
  constexpr int kWidth = 540, kHeight = 960;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!window || !SDL_GL_CreateContext(window)) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  SDL_GL_SetSwapInterval(1);

  const char* milestones = std::getenv("VELORIN_MILESTONES");
  for (bool isFirst = true;; isFirst = false) {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    if (isFirst && milestones) {
      [[maybe_unused]] const ssize_t written = write(std::atoi(milestones), "first-picture\n", 14);
    }
    SDL_Event event;
    if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) break;
  }
  SDL_Quit();
}
