# Turns a text file (a web file of the page, a drawing) into a header holding
# it as a C++ raw string, so that a program carries it with nothing beside it.
#   cmake -DINPUT=page.js -DOUTPUT=page_js.h -DNAME=PageScript -P embed_text.cmake
file(READ "${INPUT}" text)
get_filename_component(name "${INPUT}" NAME)
string(FIND "${text}" ")embedded\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds )embedded\", which would end the raw string")
endif()
file(WRITE "${OUTPUT}"
  "// Made at build time from ${name}: edit that file, not this one.\n"
  "#pragma once\n#include <string_view>\n"
  "inline constexpr std::string_view ${NAME} = R\"embedded(${text})embedded\";\n")
