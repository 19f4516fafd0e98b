# Run by "cmake --install": writes the menu entry with the program's and the icon's full paths under the prefix of this
# installation, which is known only now. Set before: desktop_template, bin_folder, data_folder.

set(program "${CMAKE_INSTALL_PREFIX}/${bin_folder}/pravu")
# The desktop entry format: a path with a reserved character is quoted, and inside the quotes \, ", ` and $ are escaped;
# % stands for itself doubled; and the value as a whole escapes each backslash once more.
string(REPLACE "%" "%%" exec "${program}")
if(exec MATCHES "[] \t\"'\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
set(icon "${CMAKE_INSTALL_PREFIX}/${data_folder}/icons/hicolor/scalable/apps/pravu.svg")
string(REPLACE "\\" "\\\\" icon "${icon}")

set(entry "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${data_folder}/applications/pravu.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${desktop_template}" "${entry}" @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")
