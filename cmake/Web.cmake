# The web edition's build (the emscripten preset): the runtime's core, the engine, the game and
# the web shell in web/, with the libraries scripts/web built for WebAssembly. No Qt, no
# launcher, no tools, tests or benchmarks.
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)

# OpenAL is emscripten's own, on Web Audio.
add_library(varnholt_web_openal INTERFACE)
target_link_options(varnholt_web_openal INTERFACE -lopenal)
add_library(PkgConfig::OPENAL ALIAS varnholt_web_openal)

# nlohmann-json is header only: scripts/web copies Debian's headers into the prefix.
add_library(varnholt_web_json INTERFACE)
target_include_directories(varnholt_web_json SYSTEM INTERFACE "${VARNHOLT_WEB_DEPS}/include")
add_library(nlohmann_json::nlohmann_json ALIAS varnholt_web_json)

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

add_subdirectory(runtime)
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(web)
