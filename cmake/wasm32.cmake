# WebAssembly, built with Debian's emscripten and run under node: the
# unit tests only, for the core that the page runs.  Debian's node 20
# would fetch a module's .wasm file by its path, and fail, without
# --no-experimental-fetch; its emscripten finds acorn with NODE_PATH, which
# cmake/cross sets.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
