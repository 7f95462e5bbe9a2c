# `cmake --install BUILD --prefix PREFIX`: both programs side by side in bin/
# (the viewer starts the crawler from its own folder), the shipped data under
# share/pictrova/defaults/ (a new data folder is seeded from there; kept apart
# from the data folder itself, which is share/pictrova/ when PREFIX is
# ~/.local), the desktop entry and the program icon.
install(TARGETS pictrova pictrova_crawler RUNTIME DESTINATION bin)
install(DIRECTORY data/ DESTINATION share/pictrova/defaults)
install(FILES apps/pictrova/pictrova.svg DESTINATION share/icons/hicolor/scalable/apps)

# The desktop entry names the installed program, so it is made when the
# prefix is known: at install time. Its folder is made now, by the builder, so
# an install through sudo leaves a file the next one may replace.
set(desktop_entry ${CMAKE_BINARY_DIR}/install/pictrova.desktop)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
install(CODE "
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  file(REMOVE \"${desktop_entry}\")
  execute_process(COMMAND \"$<TARGET_FILE:pictrova_desktop_entry>\" \"\${prefix}/bin/pictrova\"
                  OUTPUT_FILE \"${desktop_entry}\" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR \"pictrova_desktop_entry failed: \${result}\")
  endif()")
install(FILES ${desktop_entry} DESTINATION share/applications)
