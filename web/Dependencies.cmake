# The libraries of the browser build, compiled to WebAssembly by scripts/web-deps from Debian's source
# packages. RADISH_WEB_DEPS names the file that script writes (the prefix of each library); the targets
# made here stand in for the pkg-config ones of the desktop build, so engine/ links the same names.
if(NOT RADISH_WEB_DEPS OR NOT EXISTS "${RADISH_WEB_DEPS}")
  message(FATAL_ERROR "RADISH_WEB_DEPS must name the file scripts/web-deps prints (run `make web`)")
endif()
include("${RADISH_WEB_DEPS}")

# One imported library from a prefix the toolchain's confined search would not look in.
function(radish_web_library target prefix file)
  set(path "${prefix}/lib/${file}")
  if(NOT EXISTS "${path}")
    message(FATAL_ERROR "${path} is missing: run scripts/web-deps")
  endif()
  set(includes "${prefix}/include")
  foreach(sub SDL2 freetype2 pixman-1)  # headers spelt <SDL.h>, <ft2build.h> and <pixman.h>
    if(IS_DIRECTORY "${prefix}/include/${sub}")
      list(APPEND includes "${prefix}/include/${sub}")
    endif()
  endforeach()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${path}" INTERFACE_INCLUDE_DIRECTORIES "${includes}")
endfunction()

radish_web_library(radish_web_sdl2 "${RADISH_WEB_LIBSDL2_PREFIX}" libSDL2.a)
radish_web_library(radish_web_freetype "${RADISH_WEB_FREETYPE_PREFIX}" libfreetype.a)
radish_web_library(radish_web_sdl2_ttf "${RADISH_WEB_LIBSDL2_TTF_PREFIX}" libSDL2_ttf.a)
radish_web_library(radish_web_sdl2_mixer "${RADISH_WEB_LIBSDL2_MIXER_PREFIX}" libSDL2_mixer.a)
radish_web_library(radish_web_sdl2_image "${RADISH_WEB_LIBSDL2_IMAGE_PREFIX}" libSDL2_image.a)
radish_web_library(radish_web_sqlite3 "${RADISH_WEB_SQLITE3_PREFIX}" libsqlite3.a)
radish_web_library(radish_web_pixman "${RADISH_WEB_PIXMAN_PREFIX}" libpixman-1.a)

# The names engine/ links. Dependants come before what they use, for the linker.
add_library(PkgConfig::SDL2 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SDL2 INTERFACE radish_web_sdl2_ttf radish_web_freetype radish_web_sdl2_mixer
                                                radish_web_sdl2_image radish_web_sdl2)
add_library(PkgConfig::PIXMAN INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::PIXMAN INTERFACE radish_web_pixman)
add_library(PkgConfig::SQLITE3 INTERFACE IMPORTED GLOBAL)
target_link_libraries(PkgConfig::SQLITE3 INTERFACE radish_web_sqlite3)
# No fontconfig in the browser: the backend's web finder names the font shipped in the package.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)
