# Shared by the MinGW toolchain files, which set MINGW_TRIPLET.
# The thread model whose runtime, linked in, needs nothing newer than Windows XP, which Debian's
# MinGW-w64 gives by its GCC's version:
# - up to GCC 12 (Debian 12) the win32 one; the posix one's thread library imports Vista's
#   GetTickCount64;
# - from GCC 13 (Debian 13) the posix one; the win32 one's own thread support imports Vista's
#   condition variables and GetThreadId, and its C++ headers declare nothing for XP's headers.
execute_process(COMMAND ${MINGW_TRIPLET}-g++-win32 -dumpversion
    OUTPUT_VARIABLE mingw_gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT mingw_gcc_version)
    execute_process(COMMAND ${MINGW_TRIPLET}-g++-posix -dumpversion
        OUTPUT_VARIABLE mingw_gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT mingw_gcc_version)
    message(FATAL_ERROR "No MinGW-w64 C++ compiler for ${MINGW_TRIPLET} (Debian package "
        "g++-mingw-w64-i686-win32, or -x86-64-win32 for 64 bits)")
endif()
string(REGEX MATCH "^[0-9]+" mingw_gcc_major "${mingw_gcc_version}")
if(mingw_gcc_major LESS 13)
    set(mingw_threads win32)
else()
    set(mingw_threads posix)
endif()
if(NOT EXISTS /usr/bin/${MINGW_TRIPLET}-g++-${mingw_threads})
    message(FATAL_ERROR "MinGW-w64's GCC ${mingw_gcc_major} builds for Windows XP with its "
        "${mingw_threads} thread model: ${MINGW_TRIPLET}-g++-${mingw_threads} is missing (Debian "
        "package g++-mingw-w64-i686-${mingw_threads}, or -x86-64-${mingw_threads} for 64 bits)")
endif()
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-${mingw_threads})
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-${mingw_threads})
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)
set(CMAKE_OBJDUMP ${MINGW_TRIPLET}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
