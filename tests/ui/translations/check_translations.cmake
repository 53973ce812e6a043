# Runs lupdate over the sources into a copy of each .ts file and
# fails when the copy is not the file itself: a text added, changed or gone
# without `cmake --build build --target pintara_lupdate`, or an entry left
# unfinished (no translation yet) or obsolete.
# -DLUPDATE=... -DSOURCES=dir -DARGS=list -DTS_FILES=list -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures "")
foreach(ts IN LISTS TS_FILES)
  get_filename_component(name ${ts} NAME)
  set(copy ${WORK}/${name})
  configure_file(${ts} ${copy} COPYONLY)
  # Without -no-obsolete, so that a text gone stays in the copy, marked.
  set(args ${ARGS})
  list(REMOVE_ITEM args -no-obsolete)
  execute_process(COMMAND ${LUPDATE} ${args} ${SOURCES} -ts ${copy} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    string(APPEND failures "lupdate failed on ${name}\n")
    continue()
  endif()
  file(READ ${copy} updated)
  file(READ ${ts} kept)
  string(REGEX MATCHALL "<source>[^<]*</source>\n[ ]*<translation type=\"(unfinished|vanished|obsolete)\"" open "${updated}")
  foreach(entry IN LISTS open)
    string(APPEND failures "${name}: ${entry}\n")
  endforeach()
  if(NOT updated STREQUAL kept)
    string(APPEND failures "${name} is not what lupdate makes of the sources: run the target pintara_lupdate\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
