cmake_policy(SET CMP0057 NEW)
# Writes a C++ source holding the bytes of every file in RESOURCE_DIR, each
# addressed by the decimal number its file name starts with.
file(GLOB files ${RESOURCE_DIR}/*)
list(FILTER files EXCLUDE REGEX "~$")
list(SORT files)
set(table "")
set(data "")
set(index 0)
set(ids "")
foreach(path IN LISTS files)
    get_filename_component(name ${path} NAME)
    if(NOT name MATCHES "^([0-9]+)_")
        message(FATAL_ERROR "resource file name must start with its id: ${name}")
    endif()
    # Leading zeros would make an octal literal.
    string(REGEX REPLACE "^0+([0-9])" "\\1" id "${CMAKE_MATCH_1}")
    if(id IN_LIST ids)
        message(FATAL_ERROR "two resource files have the id ${id}")
    endif()
    list(APPEND ids ${id})
    file(READ ${path} hex HEX)
    string(LENGTH "${hex}" hex_length)
    math(EXPR size "${hex_length} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND data "static const unsigned char kResource${index}[] = {${bytes}0};\n")
    string(APPEND table "    {${id}, kResource${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.tmp "// Generated from res/text; do not edit.
#include \"platform/embedded_resources.h\"

namespace {
${data}
const EmbeddedResource kResources[] = {
${table}};
}  // namespace

std::span<const EmbeddedResource> EmbeddedResources() { return kResources; }
")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
