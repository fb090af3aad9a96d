# Build-time helpers for the program's stored definitions.

# vx_draw_key_art(<folder>): draws the program's icon and button glyphs into
# <folder> (Vexlor.ico, OpenGlyph.bmp, SaveGlyph.bmp) for the targets of the
# calling directory.
function(vx_draw_key_art folder)
  get_filename_component(folder ${folder} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(
    OUTPUT ${folder}/Vexlor.ico ${folder}/OpenGlyph.bmp ${folder}/SaveGlyph.bmp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND vx_keyart ${folder}
    DEPENDS vx_keyart
    COMMENT "Drawing the program's icon and glyphs"
    VERBATIM)
endfunction()

# vx_embed_definition(<out> TEMPLATE <template> [ENTRIES <key>=<file> ...]
#                     [SOURCE <out.cpp> FUNCTION <name> [HEADER <header>]])
# Writes <out>: the template with each "Name.Data = @key ...@" placeholder
# replaced by the file's bytes in binary form (see tools/formembed/FormEmbed.h);
# a definition without binary values takes no ENTRIES.
# With SOURCE, also writes C++ source defining std::string_view <name>() that
# returns the finished definition; add it to a target of the same directory.
# Relative inputs are taken from the current source folder, outputs go to
# the current build folder.
function(vx_embed_definition out)
  cmake_parse_arguments(ARG "" "TEMPLATE;SOURCE;FUNCTION;HEADER" "ENTRIES" ${ARGN})
  if(NOT ARG_TEMPLATE OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "vx_embed_definition(<out> TEMPLATE <template> ENTRIES <key>=<file> ...)")
  endif()
  if(ARG_SOURCE AND NOT ARG_FUNCTION)
    message(FATAL_ERROR "vx_embed_definition: SOURCE needs FUNCTION")
  endif()
  get_filename_component(out ${out} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(template ${ARG_TEMPLATE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(entries)
  set(files)
  foreach(entry IN LISTS ARG_ENTRIES)
    string(FIND "${entry}" "=" eq)
    if(eq LESS 1)
      message(FATAL_ERROR "vx_embed_definition: expected <key>=<file>, got '${entry}'")
    endif()
    string(SUBSTRING "${entry}" 0 ${eq} key)
    math(EXPR fileAt "${eq} + 1")
    string(SUBSTRING "${entry}" ${fileAt} -1 file)
    get_filename_component(file "${file}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND entries "${key}=${file}")
    list(APPEND files "${file}")
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND vx_formembed ${template} ${out} ${entries}
    DEPENDS vx_formembed ${template} ${files}
    COMMENT "Embedding binary values in ${out}"
    VERBATIM)
  if(ARG_SOURCE)
    get_filename_component(source ${ARG_SOURCE} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    add_custom_command(
      OUTPUT ${source}
      COMMAND vx_formembed --cpp ${out} ${source} ${ARG_FUNCTION} ${ARG_HEADER}
      DEPENDS vx_formembed ${out}
      VERBATIM)
  endif()
endfunction()
