# Fails when a file of src/ includes a file of a folder on its own floor or a higher one, or when a
# window (a file whose name starts with "frm") includes another window's header. The floors are
# read from the table in src/README.md (see cmake/Sources.cmake), which also fails the check when
# a folder of src/ is missing from it.
# Usage: cmake -DSOURCE_DIR=<the source tree> -P CheckFolderFloors.cmake
cmake_minimum_required(VERSION 3.25)
include("${SOURCE_DIR}/cmake/Sources.cmake")

set(upward)
set(windows)
foreach(folder IN LISTS TESSELLON_FOLDERS)
  set(floor ${TESSELLON_FLOOR_${folder}})
  file(GLOB_RECURSE files RELATIVE "${TESSELLON_SRC_DIR}"
       "${TESSELLON_SRC_DIR}/${folder}/*.h" "${TESSELLON_SRC_DIR}/${folder}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    get_filename_component(own_name "${file}" NAME_WE)
    file(STRINGS "${TESSELLON_SRC_DIR}/${file}" lines
         REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/[^\"]+\"")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "\"(([^\"/]+)/[^\"]+)\"" _ "${line}")
      set(included "${CMAKE_MATCH_1}")
      set(included_folder "${CMAKE_MATCH_2}")
      if(NOT included_folder IN_LIST TESSELLON_FOLDERS)
        continue() # not a folder of src/
      endif()
      set(included_floor ${TESSELLON_FLOOR_${included_folder}})
      if(NOT included_folder STREQUAL folder AND NOT included_floor LESS floor)
        list(APPEND upward "${file} (floor ${floor}) -> ${included} (floor ${included_floor})")
      endif()
      get_filename_component(included_name "${included}" NAME_WE)
      if(own_name MATCHES "^frm" AND included_name MATCHES "^frm"
         AND NOT included_name STREQUAL own_name)
        list(APPEND windows "${file} -> ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

set(report)
if(upward)
  list(LENGTH upward count)
  list(JOIN upward "\n  " text)
  string(APPEND report "${count} includes of a folder on the same floor or a higher one:\n  ${text}\n")
endif()
if(windows)
  list(LENGTH windows count)
  list(JOIN windows "\n  " text)
  string(APPEND report "${count} includes of another window's header by a window:\n  ${text}\n")
endif()
if(report)
  message(FATAL_ERROR "${report}The floors are in src/README.md.")
endif()
list(LENGTH TESSELLON_FOLDERS count)
message(STATUS "the ${count} folders of src/ include only their own floor's files and lower floors'")
