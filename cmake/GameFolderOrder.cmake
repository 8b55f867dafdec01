# The folders of game/ include downwards only: cmake -DSOURCE_DIR=... -P GameFolderOrder.cmake
# fails, naming the file and the include, when a file includes a folder ranked above its own.
# Folders of one rank may include each other. A folder missing from the table fails too, so a
# new folder is placed on purpose.
cmake_minimum_required(VERSION 3.25)
set(ranks
  "util=0" "events=0" "config=0" "locale=0"
  "rules=1"
  "bots=2"
  "board=3" "connections=3" "jelly=3" "audio=3" "analytics=3" "flow=3" "settings=3" "assist=3"
  "gui=4"
  "scene=5")

foreach(entry ${ranks})
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 folder)
  list(GET pair 1 rank)
  set(rank_${folder} ${rank})
endforeach()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/game/*.h" "${SOURCE_DIR}/game/*.cpp")
set(problems "")
foreach(file ${files})
  string(REGEX REPLACE "^game/([^/]+)/.*" "\\1" own "${file}")
  if(own STREQUAL file)
    continue()  # a file directly under game/
  endif()
  if(NOT DEFINED rank_${own})
    string(APPEND problems "${file}: the folder game/${own} has no rank\n")
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"game/[^/\"]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"(game/([^/\"]+)/[^\"]*)\".*" "\\1;\\2" parts "${line}")
    list(GET parts 0 header)
    list(GET parts 1 target)
    if(NOT DEFINED rank_${target})
      string(APPEND problems "${file}: includes ${header} from a folder with no rank\n")
    elseif(rank_${target} GREATER rank_${own})
      string(APPEND problems "${file}: includes ${header}, which lies above game/${own}\n")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "Upward includes inside game/:\n${problems}")
endif()
