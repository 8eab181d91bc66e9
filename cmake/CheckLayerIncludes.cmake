# cmake -DLAYER=name -DSOURCES=a.cpp|a.h|... -DGUI_HEADERS=list -DSTAMP=file -P CheckLayerIncludes.cmake
# Fails when a source of a layer below the windows includes a header of Qt GUI or Widgets, by
# its module path (<QtGui/QImage>) or by its name alone (<QImage>, one of the names in
# GUI_HEADERS); touches STAMP when none does.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" sources "${SOURCES}")
file(STRINGS "${GUI_HEADERS}" gui)
set(refused)
foreach(path IN LISTS sources)
  file(STRINGS "${path}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" header "${line}")
    if(header MATCHES "^Qt(Gui|Widgets|OpenGL|OpenGLWidgets)/")
      list(APPEND refused "${path} of ${LAYER} includes ${header}: no GUI header below the windows")
    elseif(NOT header MATCHES "/" AND header IN_LIST gui)
      list(APPEND refused "${path} of ${LAYER} includes <${header}> of Qt GUI or Widgets: no GUI header below the windows")
    endif()
  endforeach()
endforeach()
if(refused)
  list(JOIN refused "\n" text)
  message(FATAL_ERROR "${text}")
endif()
file(TOUCH "${STAMP}")
