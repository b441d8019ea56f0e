# Debian's hardening flags for every target of every build type: taken from dpkg-buildflags, so the
# game gets what every Debian package gets on the release it is built on (fortified libc calls,
# stack protector, PIE, relro, bind now).
#
# Optimisation and debug information stay with the build type. Source and build paths are mapped to
# "." so that no build folder ends up inside the program (two clones in different folders build the
# same bytes). The sanitizer build is left as it is: AddressSanitizer and fortified libc calls do
# not mix. The Windows edition takes its own (win32/edition.cmake): dpkg-buildflags speaks of ELF
# programs.

# The web module runs in the browser's sandbox, built with its own flags (web/flags.cmake).
if(EMSCRIPTEN)
  return()
endif()

# The flag list of one dpkg-buildflags variable, or the fallback when dpkg-buildflags is not there.
function(janken_buildflags variable fallback out)
  set(flags ${fallback})
  if(JANKEN_DPKG_BUILDFLAGS)
    # +all adds bind now (-z now); the file-path fix is ours below, since it has to cover the build
    # folder too.
    set(maint_options "hardening=+all reproducible=-fixfilepath,-fixdebugpath")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${maint_options}"
                            ${JANKEN_DPKG_BUILDFLAGS} --get ${variable}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(g|O[0-9s]?)$")
  endif()
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(NOT JANKEN_SANITIZE AND NOT WIN32)
  find_program(JANKEN_DPKG_BUILDFLAGS dpkg-buildflags)
  janken_buildflags(CPPFLAGS "-D_FORTIFY_SOURCE=2" cppflags)
  janken_buildflags(CXXFLAGS "-fstack-protector-strong;-Wformat;-Werror=format-security" cxxflags)
  janken_buildflags(LDFLAGS "-Wl,-z,relro;-Wl,-z,now" ldflags)
  # Debian 13's flags also guard against stack clashes and hijacked jumps; Debian 12's compiler has
  # both protections but its dpkg-buildflags does not ask for them yet, and hardening-check looks
  # for them.
  include(CheckCXXCompilerFlag)
  foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "JANKEN_HAS${flag}" has_flag)
    if(NOT flag IN_LIST cxxflags)
      check_cxx_compiler_flag(${flag} ${has_flag})
      if(${has_flag})
        list(APPEND cxxflags ${flag})
      endif()
    endif()
  endforeach()
  add_compile_options(${cppflags} ${cxxflags})
  add_link_options(${ldflags})
  # Fortified libc calls need an optimiser; -Og keeps a debug build easy to step through.
  add_compile_options($<$<CONFIG:Debug>:-Og>)

  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  list(JOIN cppflags " " _shown_cpp)
  list(JOIN cxxflags " " _shown_cxx)
  list(JOIN ldflags " " _shown_ld)
  message(STATUS "Hardening: ${_shown_cpp} ${_shown_cxx} ${_shown_ld} (PIE)")
endif()

# The build folder is mapped last so it wins where it lies inside the source folder.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
