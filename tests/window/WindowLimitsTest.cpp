// The window at sizes the GL driver cannot take. Run on a virtual display by
// run_limits.sh (ctest window.limits); skipped without a display.
#include <gtest/gtest.h>

#include "backends/sdl/Window.h"
// Last: X11's macros (None, Bool, ...) would break the headers above.
#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

TEST(WindowLimits, AWindowResizedPastWhatTheDriverTakesIsPutBack) {
  if (!SDL_getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window =
      SDL_CreateWindow("Dragflick", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  ASSERT_NE(gl, nullptr) << SDL_GetError();
  const int limit = sdl::limitWindowSize(window);
  EXPECT_GE(limit, 960);
  EXPECT_LE(limit, sdl::kMaxWindowSide);
  EXPECT_FALSE(sdl::keepWithinLimit(window, limit));

  // Past SDL's own maximum, as a window manager or another program may resize it: the
  // software driver used to crash in the next swap.
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window, &info));
  ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
  XResizeWindow(info.info.x11.display, info.info.x11.window, 32705, 32705);
  XSync(info.info.x11.display, False);
  SDL_PumpEvents();
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  ASSERT_GT(w, limit) << "the resize did not reach the window";
  EXPECT_TRUE(sdl::keepWithinLimit(window, limit));
  SDL_PumpEvents();
  SDL_GL_GetDrawableSize(window, &w, &h);
  EXPECT_LE(w, limit);
  EXPECT_LE(h, limit);
  glViewport(0, 0, w, h);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window);

  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
}

}  // namespace
