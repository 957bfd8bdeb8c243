# The browser program, included after the game's libraries are defined: the web platform
# module, the page, the preloaded data and the link settings of cubrescue.html.
set(web_dir "${CMAKE_SOURCE_DIR}/src/platform/web")
file(GLOB web_srcs CONFIGURE_DEPENDS "${web_dir}/*.cpp")
add_library(cr_web STATIC ${web_srcs})
target_include_directories(cr_web PUBLIC "${CMAKE_SOURCE_DIR}/src")
target_link_libraries(cr_web PUBLIC cr_core cr_net cr_storage)

# Sources whose desktop libraries the browser does not have, left out of their modules (the
# web module provides the same interfaces).
function(cr_web_drop_sources target regex)
  if(TARGET ${target})
    get_target_property(srcs ${target} SOURCES)
    list(FILTER srcs EXCLUDE REGEX "${regex}")
    set_property(TARGET ${target} PROPERTY SOURCES ${srcs})
  endif()
endfunction()
cr_web_drop_sources(cr_net "curl_")
cr_web_drop_sources(cr_host "host_worker\\.cpp$")
foreach(user cr_host cr_services)
  if(TARGET ${user})
    target_link_libraries(${user} PUBLIC cr_web)
  endif()
endforeach()

target_link_libraries(cubrescue PRIVATE cr_web)
set_target_properties(cubrescue PROPERTIES SUFFIX ".html")

# The page's data: the text assets and the fonts, at the paths the desktop build reads them
# from, so that no game code knows it runs in a browser. The fonts are cut down to the
# characters the game's texts use (the Chinese face alone is 5 MB, DejaVu's two 1.4 MB); the
# DejaVu faces keep all of Latin, so names and texts from the network still draw.
set(font_dir "${CMAKE_BINARY_DIR}/web-fonts")
set(chars "${font_dir}/chars.txt")
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*" "${CMAKE_SOURCE_DIR}/src/*.cpp")
add_custom_command(
  OUTPUT "${chars}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${font_dir}"
  COMMAND python3 "${CMAKE_SOURCE_DIR}/cmake/web_font_text.py" "${chars}"
          "${CMAKE_SOURCE_DIR}/assets" "${CMAKE_SOURCE_DIR}/src"
  DEPENDS ${text_sources} "${CMAKE_SOURCE_DIR}/cmake/web_font_text.py"
  COMMENT "Collecting the characters of the game's texts")
set(web_fonts)
set(font_preloads)
# cr_web_font(SOURCE_PATH OUT_NAME EXTRA_OPTIONS...): SOURCE_PATH cut down, preloaded at its path.
function(cr_web_font source name)
  set(out "${font_dir}/${name}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND pyftsubset "${source}" ${ARGN} "--text-file=${chars}" "--output-file=${out}"
            --layout-features=* --drop-tables+=FFTM
    DEPENDS "${chars}" "${source}"
    COMMENT "Cutting ${name} down to the game's characters")
  set(web_fonts ${web_fonts} "${out}" PARENT_SCOPE)
  set(font_preloads ${font_preloads} "SHELL:--preload-file ${out}@${source}" PARENT_SCOPE)
endfunction()
set(latin --unicodes=U+0020-024F,U+2000-206F,U+20A0-20CF,U+2100-214F)
cr_web_font(/usr/share/fonts/truetype/wqy/wqy-microhei.ttc wqy-microhei.ttf --font-number=0)
cr_web_font(/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf DejaVuSans.ttf ${latin})
cr_web_font(/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf DejaVuSans-Bold.ttf ${latin})
add_custom_target(cubrescue_web_fonts DEPENDS ${web_fonts})
add_dependencies(cubrescue cubrescue_web_fonts)

set(web_link_options
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  ${font_preloads}
  "SHELL:--shell-file ${web_dir}/shell.html"
  "SHELL:--pre-js ${web_dir}/web_storage.js"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sFETCH=1
  -sMINIFY_HTML=0
  -sEXPORTED_FUNCTIONS=_main,_cubrescue_page_state,_cubrescue_frame_stats,_cubrescue_page_hidden
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
  # SDL built from source calls these JavaScript helpers; without them SDL_Init never returns.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json")
target_link_options(cubrescue PRIVATE ${web_link_options})
set_property(TARGET cubrescue APPEND PROPERTY LINK_DEPENDS
  "${web_dir}/shell.html" "${web_dir}/web_storage.js" ${web_fonts})
# The assets folder is read by the linker; a change there must link again.
file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET cubrescue APPEND PROPERTY LINK_DEPENDS ${asset_files})
