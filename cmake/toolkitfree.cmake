# Keeps the game and the shared window layer free of any toolkit: a toolkit header or library there
# fails the configure.
function(janken_toolkit_free target)
  get_target_property(_links ${target} LINK_LIBRARIES)
  foreach(_lib IN LISTS _links)
    if(_lib MATCHES "Qt|qt|X11|xcb|GL")
      message(FATAL_ERROR "${target} must not link ${_lib}")
    endif()
  endforeach()
  get_target_property(_dir ${target} SOURCE_DIR)
  file(GLOB _sources ${_dir}/*.h ${_dir}/*.cpp)
  foreach(_src IN LISTS _sources)
    file(STRINGS ${_src} _toolkit_includes
         REGEX "^#include[ \t]*[<\"](Q|qt|X11/|xcb/|GL/|windows|emscripten)")
    if(_toolkit_includes)
      message(FATAL_ERROR "${_src} includes a toolkit header: ${_toolkit_includes}")
    endif()
  endforeach()
endfunction()
