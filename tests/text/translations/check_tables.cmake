# Makes the core's translation tables from two small translation files and
# compares them with the expected source: entities decoded, an unfinished
# entry and the window's contexts left out, a comment kept, a language with
# nothing for the core still listed.
# -DGENERATOR=... -DTS_FILES=list -DOUTPUT=file -DEXPECTED=file
include(${GENERATOR})
file(READ ${OUTPUT} made)
file(READ ${EXPECTED} expected)
if(NOT made STREQUAL expected)
  message(FATAL_ERROR "${OUTPUT} is not ${EXPECTED}")
endif()
