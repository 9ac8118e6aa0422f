# SPDX-FileCopyrightText: 2026 The Filonas developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which
# std::thread and Qt need); programs built for Windows run here under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(FILONAS_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${FILONAS_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${FILONAS_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${FILONAS_MINGW_TRIPLE}-windres)

# Headers, libraries and packages from the Windows side only; programs (moc, rcc, ninja) from
# this machine.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${FILONAS_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
