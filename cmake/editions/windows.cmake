# The Windows edition, cross-built with mingw-w64 (cmake/mingw-w64.cmake).
#
# Defines: JANKEN_WINE_PREFIX, the Wine prefix the tests run in (made on first use).
# Builds: the core and the shared layer with their tests, the Windows window and program
# (rapiko-milte.exe, every picture embedded), the tests that run it under Wine, and the bench's
# bare window (bench/windows).
enable_testing()

# Debian's GoogleTest libraries are Linux ones: the tests link GoogleTest built here from Debian's
# sources.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
include(GoogleTest)
# Test discovery runs the test programs under Wine: at test time, once the prefix is there, not
# while building.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# Every program stands alone: the C++ and threads runtimes linked in, so it needs no DLL beside it.
# Wide-character entry points, ASLR with high-entropy addresses, no-execute data, and no time stamp
# in the headers: two builds of one commit give the same bytes.
add_compile_definitions(UNICODE _UNICODE WINVER=0x0A00 _WIN32_WINNT=0x0A00 NTDDI_VERSION=0x0A000003)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp
                 -Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat)
# Sections aligned in the file as in memory: Wine then maps a program's pages from its file as
# they are first touched, where it would otherwise read the whole program (every embedded
# picture) into memory at start. Windows maps either kind on demand.
add_link_options(-Wl,--file-alignment=4096)
add_compile_options(-fstack-protector-strong)
add_link_options(-fstack-protector-strong)

# Tests run under Wine, in a prefix of this build folder made on first use.
set(JANKEN_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/win32/wine-run ${JANKEN_WINE_PREFIX})

add_subdirectory(core)
add_subdirectory(ui)
add_subdirectory(win32)
add_subdirectory(tests/core)
add_subdirectory(tests/ui)
add_subdirectory(tests/win32)
add_subdirectory(bench/windows)
