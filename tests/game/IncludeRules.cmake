# The layering of game/ and desktop/, by the folders each folder's files may include (besides
# their own folder and the engine). ui and flow are at the bottom, host and app above them,
# then the screens, then the composition root (game/root), the one place that knows every
# scene; on the desktop the simulated host, then automation, then the run. A folder never
# includes one above it, so no two folders include each other.
# Run: cmake -DSOURCE_DIR=<repo> -P IncludeRules.cmake
cmake_minimum_required(VERSION 3.16)
set(screens_below "^game/(ui|flow|host|app)/")
set(rules
  "game/ui=^$"
  "game/flow=^$"
  "game/host=^$"
  "game/app=^game/(ui|flow|host)/"
  "game/capsule=${screens_below}"
  # The round still holds the pieces of its end, which reach back into it.
  "game/gameplay=${screens_below}|^game/roundend/"
  "game/roundend=${screens_below}|^game/gameplay/"
  "game/title=${screens_below}|^game/gameplay/(GameColours|ColourSymbolSlot)\\.h$"
  "game/root=^game/"
  "desktop/host=^game/(ui|app)/"
  "desktop/automation=^game/|^desktop/host/"
  "desktop/run=^game/|^desktop/(host|automation)/")
set(failures "")
set(covered "")
foreach(rule ${rules})
  string(REGEX REPLACE "=.*" "" area "${rule}")
  string(REGEX REPLACE "^[^=]*=" "" allowed "${rule}")
  list(APPEND covered "${area}")
  file(GLOB_RECURSE files "${SOURCE_DIR}/${area}/*.h" "${SOURCE_DIR}/${area}/*.cpp")
  if(NOT files)
    list(APPEND failures "${area} has no sources: the rules name a folder that is gone")
  endif()
  foreach(f ${files})
    file(STRINGS "${f}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(game|desktop)/")
    foreach(line ${includes})
      string(REGEX REPLACE ".*\"((game|desktop)/[^\"]+)\".*" "\\1" header "${line}")
      if(header MATCHES "^${area}/" OR header MATCHES "${allowed}")
        continue()
      endif()
      file(RELATIVE_PATH rel "${SOURCE_DIR}" "${f}")
      list(APPEND failures "${rel} includes ${header}")
    endforeach()
  endforeach()
endforeach()
# Every folder of game/ and desktop/ that holds sources has a rule.
foreach(top game desktop)
  file(GLOB folders LIST_DIRECTORIES true "${SOURCE_DIR}/${top}/*")
  foreach(folder ${folders})
    file(RELATIVE_PATH rel "${SOURCE_DIR}" "${folder}")
    file(GLOB_RECURSE sources "${folder}/*.h" "${folder}/*.cpp")
    if(IS_DIRECTORY "${folder}" AND sources AND NOT rel IN_LIST covered)
      list(APPEND failures "${rel} has no include rule")
    endif()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "includes that break the layering:\n  ${text}")
endif()
