# Turns one of the page's web files into a header holding it as a C++ raw
# string, so that surfaxo-eval carries its page with nothing beside it.
#   cmake -DINPUT=page.js -DOUTPUT=page_js.h -DNAME=PageScript -P embed_page.cmake
file(READ "${INPUT}" text)
get_filename_component(name "${INPUT}" NAME)
string(FIND "${text}" ")page\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds )page\", which would end the raw string")
endif()
file(WRITE "${OUTPUT}"
  "// Made at build time from page/${name}: edit that file, not this one.\n"
  "#pragma once\n#include <string_view>\n"
  "inline constexpr std::string_view ${NAME} = R\"page(${text})page\";\n")
