#!/usr/bin/env bash
# clang-tidy over what only the build for Windows compiles (the Win32 window, the
# windowed cut-list program, the Windows side of the cut-list program's system text),
# with the cross build's compile database and MinGW-w64's headers; any finding fails.
#   run-clang-tidy-windows.sh CLANG_TIDY BUILD_DIR SOURCE_DIR
set -euo pipefail
tidy=$1 build=$2 source=$3
cd "$source"
# Clang finds MinGW-w64's C headers by its target; GCC's C++ library beside them it
# is told.
cxx=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++ | sort -V | tail -n 1)
find ui/win32 tools/bomw tools/bom/SystemText.cpp tools/bom/ReportFile.cpp -name '*.cpp' -print0 |
    xargs -0 -P "$(nproc)" -n 2 "$tidy" -p "$build" --quiet \
        --extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-isystem"$cxx" \
        --extra-arg=-isystem"$cxx/x86_64-w64-mingw32" --extra-arg=-isystem"$cxx/backward"
