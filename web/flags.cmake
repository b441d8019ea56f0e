# Compiler flags of the web build, for the core and the shared layer as much as for the bridge: small code.
#
# Size over speed everywhere (the game does a few table look-ups per click), no exception
# tables (the core's one try block, around the entropy source, never sees a throw there), and
# the source and build folders mapped away so no path of this machine ends up in the module.
add_compile_options(-Oz -ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG")
set(CMAKE_CXX_FLAGS_MINSIZEREL "-DNDEBUG")
