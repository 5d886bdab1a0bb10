# Cross-compiling the Windows edition with Debian's mingw-w64 (package
# g++-mingw-w64-x86-64): a 64-bit console program for Windows. The win32
# thread model is enough (the program makes no thread of its own), so no
# threads library is linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(whirligo_mingw x86_64-w64-mingw32)
find_program(CMAKE_CXX_COMPILER NAMES ${whirligo_mingw}-g++-win32 ${whirligo_mingw}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${whirligo_mingw}-windres)
find_program(WHIRLIGO_OBJDUMP NAMES ${whirligo_mingw}-objdump)
set(CMAKE_FIND_ROOT_PATH /usr/${whirligo_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
