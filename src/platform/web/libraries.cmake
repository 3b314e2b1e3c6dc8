# The browser build's libraries: the static archives that tools/web/build-libs.sh leaves in PLAYSET_WEB_PREFIX,
# linked by their full paths (a plain -lSDL2 would switch on the compiler's own SDL port, which downloads).
set(PLAYSET_WEB_PREFIX "" CACHE PATH "The prefix of the browser build's libraries (tools/web/build-libs.sh)")
if(NOT EXISTS "${PLAYSET_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no browser libraries in \"${PLAYSET_WEB_PREFIX}\": build them with bash tools/build-web.sh")
endif()

function(playset_web_library name)
  add_library(PlaysetWeb::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(PlaysetWeb::${name} PROPERTIES IMPORTED_LOCATION "${PLAYSET_WEB_PREFIX}/lib/lib${name}.a")
endfunction()
foreach(lib SDL2 SDL2_image SDL2_mixer SDL2_ttf freetype png16 z fribidi)
  playset_web_library(${lib})
endforeach()
set_target_properties(PlaysetWeb::SDL2 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${PLAYSET_WEB_PREFIX}/include/SDL2;${PLAYSET_WEB_PREFIX}/include")
set_target_properties(PlaysetWeb::png16 PROPERTIES INTERFACE_LINK_LIBRARIES PlaysetWeb::z)
set_target_properties(PlaysetWeb::freetype PROPERTIES INTERFACE_LINK_LIBRARIES PlaysetWeb::z)
set_target_properties(PlaysetWeb::SDL2_image PROPERTIES INTERFACE_LINK_LIBRARIES PlaysetWeb::SDL2)
set_target_properties(PlaysetWeb::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES PlaysetWeb::SDL2)
set_target_properties(PlaysetWeb::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES "PlaysetWeb::SDL2;PlaysetWeb::freetype")
set_target_properties(PlaysetWeb::fribidi PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${PLAYSET_WEB_PREFIX}/include/fribidi")

# nlohmann-json is headers only: build-libs copies Debian's into the prefix, away from the host's other headers.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES
  "${PLAYSET_WEB_PREFIX}/include")

# Libraries that read files catch the exceptions of a bad one.
add_compile_options(-fexceptions -msimd128 -msse2)

add_link_options(-fexceptions)
