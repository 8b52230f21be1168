# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model,
# which has std::thread). DEMO_WINDOWS_PREFIX names the folder of the cross-built
# libraries (scripts/make-windows-libs.sh); their pkg-config files are the only ones used.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(DEMO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${DEMO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DEMO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${DEMO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DEMO_MINGW} ${DEMO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES DEMO_WINDOWS_PREFIX)

if(DEMO_WINDOWS_PREFIX)
  set(ENV{PKG_CONFIG_LIBDIR} ${DEMO_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()

# The GCC run-time goes into the executable, so none of MinGW's own DLLs has to be shipped.
set(CMAKE_EXE_LINKER_FLAGS_INIT
  "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread -Wl,--no-whole-archive,-Bdynamic")
