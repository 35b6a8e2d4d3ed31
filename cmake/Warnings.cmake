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
