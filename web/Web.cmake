# The browser build (emcmake, preset "web"): the same engine, rules and scenes as the desktop,
# the SDL backend's drawing and sound on SDL's own browser port, and the browser frame loop.
# Links the libraries that scripts/web-libs built from Debian's sources into build/web-deps.
# Output: build/web (page, script, wasm, packed assets, manifest, icons, service worker), written
# whole by web/build_site.py around what the link leaves in the build folder.

set(RF_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/web-libs")
set(RF_WEB_OUT "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the browser build is assembled")
if(NOT EXISTS "${RF_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in ${RF_WEB_DEPS}: run scripts/web-libs (make web does)")
endif()

# clang 14 with libc++ 13 finds its coroutine support in std::experimental and says so each time.
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)

add_library(rf_web_sqlite STATIC IMPORTED)
set_target_properties(rf_web_sqlite PROPERTIES IMPORTED_LOCATION "${RF_WEB_DEPS}/lib/libsqlite3.a"
                                              INTERFACE_INCLUDE_DIRECTORIES "${RF_WEB_DEPS}/include")
# Linked by path, not by -l names, which emcc may take for its own ports.
add_library(rf_web_sdl INTERFACE)
target_include_directories(rf_web_sdl SYSTEM INTERFACE "${RF_WEB_DEPS}/include")
target_link_libraries(rf_web_sdl INTERFACE
  "${RF_WEB_DEPS}/lib/libSDL2_image.a" "${RF_WEB_DEPS}/lib/libSDL2.a")

# The music's Ogg Vorbis decoder, from the copy of Debian's stb_vorbis in the prefix.
add_library(rf_stb_vorbis STATIC Engine/Backend/Sdl/StbVorbis.c)
target_include_directories(rf_stb_vorbis SYSTEM PUBLIC "${RF_WEB_DEPS}/include")
target_compile_options(rf_stb_vorbis PRIVATE -w)
# The labels' glyph rasteriser, from the copy of Debian's stb_truetype in the prefix.
add_library(rf_stb_truetype STATIC Engine/Backend/Sdl/StbTrueType.c)
target_include_directories(rf_stb_truetype SYSTEM PUBLIC "${RF_WEB_DEPS}/include")
target_compile_options(rf_stb_truetype PRIVATE -w)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS Engine/*.cpp)
list(FILTER ENGINE_SOURCES EXCLUDE REGEX "Engine/Backend/")
file(GLOB_RECURSE SDL_BACKEND_SOURCES CONFIGURE_DEPENDS Engine/Backend/Sdl/*.cpp)
# The offscreen renderer serves headless screenshots; the browser always has its canvas.
list(FILTER SDL_BACKEND_SOURCES EXCLUDE REGEX "OffscreenRenderer")
file(GLOB_RECURSE WEB_BACKEND_SOURCES CONFIGURE_DEPENDS Engine/Backend/Web/*.cpp)
file(GLOB_RECURSE SCRIPT_SOURCES CONFIGURE_DEPENDS Assets/Script/*.cpp)
file(GLOB_RECURSE SCENE_SOURCES CONFIGURE_DEPENDS Assets/Scenes/*.cpp)

add_library(rf_engine STATIC ${ENGINE_SOURCES})
target_include_directories(rf_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(rf_engine SYSTEM PRIVATE "${RF_WEB_DEPS}/include")
target_link_libraries(rf_engine PRIVATE rf_web_sqlite)
target_compile_definitions(rf_engine PUBLIC RINGFIGHT_ASSET_DIR="/Assets")

add_library(rf_backend_sdl STATIC ${SDL_BACKEND_SOURCES} ${WEB_BACKEND_SOURCES})
target_link_libraries(rf_backend_sdl PUBLIC rf_engine rf_web_sdl rf_stb_vorbis rf_stb_truetype)

add_library(rf_script STATIC ${SCRIPT_SOURCES})
target_link_libraries(rf_script PUBLIC rf_engine)

add_library(rf_scenes STATIC ${SCENE_SOURCES})
target_link_libraries(rf_scenes PUBLIC rf_script)

add_executable(ringfight App/WebMain.cpp)
target_link_libraries(ringfight PRIVATE rf_scenes rf_backend_sdl)
set_target_properties(ringfight PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/link" SUFFIX ".js")
target_link_options(ringfight PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0
  # Settings CMake cannot pass as they are (a "$" in a name): SDL's audio needs the browser
  # helper that resumes sound at the player's first tap, and calls the game's mixer through dynCall.
  "@${CMAKE_SOURCE_DIR}/web/link.rsp"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js")
set_property(TARGET ringfight APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js"
                                                           "${CMAKE_SOURCE_DIR}/web/link.rsp")

# The page around it: font subset, packed assets, page, manifest, icons, service worker, and the
# brotli and gzip copies of each.
add_custom_target(web_site ALL
  COMMAND /usr/bin/python3 "${CMAKE_SOURCE_DIR}/web/build_site.py" "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/link"
          "${RF_WEB_OUT}" "${CMAKE_BINARY_DIR}/stage"
  DEPENDS ringfight
  COMMENT "Assembling build/web"
  VERBATIM)
