# The web edition, with Emscripten.
#
# Defines: JANKEN_WEB_SITE, the folder the page is assembled in (module, page and pictures).
# Builds: the core and the shared layer in WebAssembly, the bridge and the page (web/), and the
# tests that play the built page in Chromium.
set(JANKEN_WEB_SITE ${PROJECT_BINARY_DIR}/web/site CACHE PATH "Folder the page is assembled in")

# Small code, for the core and the shared layer as much as for the bridge: size over speed
# everywhere (the game does a few table look-ups per click), no exception tables (the core's one
# try block, around the entropy source, never sees a throw there), and the source and build
# folders mapped away so no path of this machine ends up in the module.
add_compile_options(-Oz
                    -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-DNDEBUG")

enable_testing()
add_subdirectory(core)
add_subdirectory(ui)
add_subdirectory(web)
add_subdirectory(tests/web)
