# Copies the typefaces from their Debian packages to assets/fonts/.
function(copy_font name file package)
  find_file(FONT_${name} ${file}
    PATHS /usr/share/fonts/truetype PATH_SUFFIXES quicksand comfortaa wqy NO_DEFAULT_PATH)
  if(NOT FONT_${name})
    message(FATAL_ERROR "The font ${file} is missing: install ${package}")
  endif()
  configure_file(${FONT_${name}} ${CMAKE_BINARY_DIR}/assets/fonts/${name}.ttf COPYONLY)
endfunction()

copy_font(bold Quicksand-Bold.ttf fonts-quicksand)
copy_font(medium Quicksand-Medium.ttf fonts-quicksand)
copy_font(cyrillic Comfortaa-Bold.ttf fonts-comfortaa)
copy_font(cjk wqy-microhei.ttc fonts-wqy-microhei)
