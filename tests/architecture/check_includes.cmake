# The include graph of src/ in one direction. Run as a test:
#   cmake -DSRC=<src folder> -P check_includes.cmake
# Each rule names a folder and the folders its files must not include; a file that does prints
# "<file>: <folder>/ must not include <header>" and the test fails.
#
# The game's layers, lowest first: platform/ (the engine; no game folder), then flow/ (statuses,
# state machine, clocks), economy/, presentation/ and ui/, then field/ (it reaches the level
# controller only through field/field_host.h), then ui/game_main/ (the game screen's power
# registry), then play/, then flow/game/ (the game scene's wiring), then content/ (scenes and
# templates) and app/.
set(rules
  "platform:field,play,flow,economy,ui,presentation,content,app"
  "flow:field,ui/game_main,play,flow/game,content,app"
  "economy:field,ui/game_main,play,flow/game,content,app"
  "presentation:field,ui/game_main,play,flow/game,content,app"
  "ui:field,play,flow/game,content,app"
  "field:ui/game_main,play,flow/game,content,app"
  "ui/game_main:play,flow/game,content,app"
  "play:flow/game,content,app"
  "flow/game:content,app"
  "content:app")

set(failures 0)
get_filename_component(SRC "${SRC}" ABSOLUTE)
foreach(rule IN LISTS rules)
  string(REGEX REPLACE ":.*" "" folder "${rule}")
  string(REGEX REPLACE "^[^:]*:" "" forbidden "${rule}")
  string(REPLACE "," ";" forbidden "${forbidden}")
  file(GLOB_RECURSE files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH rel "${SRC}" "${f}")
    # flow/game/ lies inside flow/ but above the field and play: flow's rule leaves it out.
    if(folder STREQUAL "flow" AND rel MATCHES "^flow/game/")
      continue()
    endif()
    # ui/game_main/ (the game screen) lies inside ui/ but above the field, below play.
    if(folder STREQUAL "ui" AND rel MATCHES "^ui/game_main/")
      continue()
    endif()
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      foreach(bad IN LISTS forbidden)
        if(header MATCHES "^${bad}/")
          message("${rel}: ${folder}/ must not include ${header}")
          math(EXPR failures "${failures} + 1")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} include(s) against the layering")
endif()
message("include graph: one direction")

