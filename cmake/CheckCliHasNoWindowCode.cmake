# Fails when tessellon-cli carries window code: a window (frm*), the main window's model or start-up,
# or Qt Widgets. The command line links the library under the windows only.
execute_process(COMMAND nm -C "${CLI}" OUTPUT_VARIABLE symbols RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm could not read ${CLI}")
endif()
string(REGEX MATCHALL "[^\n]*(frm[A-Z][A-Za-z]*::|MainWindowModel|RunStartUp|QWidget|QApplication)[^\n]*"
       offenders "${symbols}")
if(offenders)
  list(JOIN offenders "\n" listed)
  message(FATAL_ERROR "tessellon-cli links window code:\n${listed}")
endif()
message(STATUS "tessellon-cli links no window code")
