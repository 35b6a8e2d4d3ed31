# Compiler settings shared by every target of the project.
add_library(varnholt_options INTERFACE)
target_compile_options(varnholt_options INTERFACE -Wall -Wextra -Wpedantic)
if(VARNHOLT_WERROR)
  target_compile_options(varnholt_options INTERFACE -Werror)
endif()
if(NOT VARNHOLT_THREADS)
  target_compile_definitions(varnholt_options INTERFACE VARNHOLT_NO_THREADS)
endif()
if(VARNHOLT_SANITIZE)
  target_compile_options(varnholt_options INTERFACE -fsanitize=address,undefined
                         -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(varnholt_options INTERFACE -fsanitize=address,undefined)
endif()
if(VARNHOLT_FUZZ)
  # Coverage for libFuzzer in every library the fuzz targets reach.
  target_compile_options(varnholt_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                         -fno-omit-frame-pointer)
  target_link_options(varnholt_options INTERFACE -fsanitize=address,undefined)
endif()

# Collects the sources of a layer: every .cpp under the given folder.
function(varnholt_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Fails the configure step when a target that must stay free of Qt links it or one of its
# sources includes a Qt header: the runtime's core runs behind windows that have no Qt.
function(varnholt_require_no_qt target)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS links interface)
    if(lib MATCHES "Qt[0-9]*::|^Qt")
      message(FATAL_ERROR "${target} must not link Qt, but links ${lib}")
    endif()
  endforeach()
  foreach(source IN LISTS ARGN)
    file(STRINGS "${source}" qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]Q")
    if(qt_includes)
      message(FATAL_ERROR "${source} is part of ${target}, which must not include Qt: ${qt_includes}")
    endif()
  endforeach()
endfunction()
