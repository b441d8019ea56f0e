# The Linux edition, for the system's compiler.
#
# Defines: nothing of its own (JANKEN_WINDOW off builds the core, the shared layer and their
# tests alone, as the sanitizer build does).
# Builds: the core and the shared layer with their tests, the picture check; with JANKEN_WINDOW
# the Qt window, the program, their tests, the end-to-end runs, the bench and the .deb's files.
enable_testing()
find_package(GTest REQUIRED)
include(GoogleTest)

add_subdirectory(core)
add_subdirectory(ui)
add_subdirectory(tests/core)
add_subdirectory(tests/ui)
add_subdirectory(tests/assets)

if(JANKEN_WINDOW)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  add_subdirectory(qt)
  add_subdirectory(app)
  add_subdirectory(tests/qt)
  add_subdirectory(tests/program)
  add_subdirectory(tests/e2e)
  add_subdirectory(bench)
  add_subdirectory(packaging)
endif()
