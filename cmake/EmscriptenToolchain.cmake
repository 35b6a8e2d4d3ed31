# Debian's emscripten (3.1.6) as the compiler of the web edition, with what it needs to build
# this project: exceptions on (WebAssembly's own, cheaper than JavaScript's), SSE2 intrinsics
# through WebAssembly SIMD (same pixels as on the desktop), node finding Debian's own modules
# for the optimiser, and the libraries that scripts/web builds under build/web-deps/prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

set(VARNHOLT_WEB_DEPS "${CMAKE_CURRENT_LIST_DIR}/../build/web-deps/prefix"
    CACHE PATH "The libraries built for WebAssembly by scripts/web")

set(CMAKE_CXX_FLAGS_INIT "-fwasm-exceptions -msimd128 -msse2")
set(CMAKE_C_FLAGS_INIT "-msimd128")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fwasm-exceptions -sMINIFY_HTML=0")
# The link step runs the optimiser under node, which needs Debian's acorn.
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

list(APPEND CMAKE_FIND_ROOT_PATH "${VARNHOLT_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${VARNHOLT_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
