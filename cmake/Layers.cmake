# velmora_layer(NAME DEPENDS <libraries>... SOURCES <files>...)
# A static library of the logic below the windows. Its sources may include no Qt GUI or
# Widgets header: the headers those modules install are looked up and refused by name, by a
# check that runs when the library is built (an edit to a source reruns the check, not CMake).
function(velmora_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "DEPENDS;SOURCES")
  set(sources)
  foreach(src IN LISTS LAYER_SOURCES)
    list(APPEND sources "${src}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS} Qt6::Core velmora_options)
  velmora_refuse_gui_headers(${name} ${sources})
endfunction()

# The names of every header of QtGui and QtWidgets, one a line, in a file of the build tree
# written once a configuration (and only when they changed); its path in `out`.
function(velmora_gui_header_list out)
  set(list_file "${CMAKE_BINARY_DIR}/velmora-gui-headers.txt")
  get_property(done GLOBAL PROPERTY VELMORA_GUI_HEADER_LIST_WRITTEN)
  if(NOT done)
    set(names)
    foreach(module Gui Widgets)
      get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT dirs)
        continue()
      endif()
      foreach(d IN LISTS dirs)
        if(d MATCHES "Qt${module}$" AND IS_DIRECTORY "${d}")
          file(GLOB headers RELATIVE "${d}" "${d}/*")
          list(APPEND names ${headers})
        endif()
      endforeach()
    endforeach()
    list(REMOVE_DUPLICATES names)
    list(SORT names)
    list(JOIN names "\n" text)
    file(CONFIGURE OUTPUT "${list_file}" CONTENT "${text}\n" @ONLY)
    set_property(GLOBAL PROPERTY VELMORA_GUI_HEADER_LIST_WRITTEN TRUE)
  endif()
  set(${out} "${list_file}" PARENT_SCOPE)
endfunction()

# Builds `name` only after its sources passed cmake/CheckLayerIncludes.cmake.
function(velmora_refuse_gui_headers name)
  velmora_gui_header_list(gui_list)
  set(paths)
  foreach(src IN LISTS ARGN)
    list(APPEND paths "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
  endforeach()
  list(JOIN paths "|" joined)
  set(script "${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.no-gui-headers")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} "-DLAYER=${name}" "-DSOURCES=${joined}" "-DGUI_HEADERS=${gui_list}"
      "-DSTAMP=${stamp}" -P "${script}"
    DEPENDS ${paths} "${script}" "${gui_list}"
    COMMENT "Checking that ${name} includes no GUI header"
    VERBATIM)
  add_custom_target(${name}_no_gui_headers DEPENDS "${stamp}")
  add_dependencies(${name} ${name}_no_gui_headers)
endfunction()
