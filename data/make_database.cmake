# Builds a database file from SQL scripts with the sqlite3 command-line tool.
#   -DSQLITE3=<tool> -DOUT=<file> -DSCRIPTS=<a.sql|b.sql> [-DEXTENSION=<lib>] [-DONLY_IF_MISSING=ON]
# EXTENSION is loaded first: the program's text order, which the scripts' columns declare.
# Writes a temporary file and renames it, so a failed build never leaves a half-made
# database under the real name. With ONLY_IF_MISSING an existing file is left alone.
if(ONLY_IF_MISSING AND EXISTS "${OUT}")
  return()
endif()

set(tmp "${OUT}.tmp")
file(REMOVE "${tmp}")
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")

string(REPLACE "|" ";" SCRIPTS "${SCRIPTS}")
set(args)
if(EXTENSION)
  list(APPEND args ".load '${EXTENSION}'")
endif()
foreach(script ${SCRIPTS})
  list(APPEND args ".read '${script}'")
endforeach()

execute_process(COMMAND "${SQLITE3}" -bail "${tmp}" ${args}
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT err STREQUAL "")
  file(REMOVE "${tmp}")
  message(FATAL_ERROR "Could not build ${OUT}: ${err}")
endif()
file(RENAME "${tmp}" "${OUT}")
