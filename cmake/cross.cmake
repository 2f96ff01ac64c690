# Shared by the toolchain files: CROSS_TRIPLE names the target.  The
# program is linked statically, so that an emulator needs no libraries of
# the target; libraries and packages are looked for among the target's
# only, never the build machine's.  Built with the sanitizers, or as a
# fuzz target, it is linked dynamically, as their runtimes are, and the
# emulator finds the target's libraries, the cross compiler's own, in
# /usr/CROSS_TRIPLE.
if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_C_COMPILER ${CROSS_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${CROSS_TRIPLE}-g++)
endif()
if(RADIX68_SANITIZE OR RADIX68_FUZZ)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L /usr/${CROSS_TRIPLE})
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CROSS_TRIPLE}/pkgconfig)
