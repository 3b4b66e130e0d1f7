# WebAssembly through the system's emscripten (Debian's package lives in /usr/share/emscripten).
# Test programs run under node; node 20's fetch would make the loader fetch the .wasm by path,
# so it is switched off.
if(DEFINED ENV{EMSCRIPTEN})
  set(DRAGFLICK_EMSCRIPTEN_ROOT "$ENV{EMSCRIPTEN}")
else()
  set(DRAGFLICK_EMSCRIPTEN_ROOT "/usr/share/emscripten")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR "node;--no-experimental-fetch" CACHE STRING
    "How the build runs a WebAssembly program")
include("${DRAGFLICK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")
