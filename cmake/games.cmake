# Each game folder becomes a library of its own. A folder tools/<game>_levels/ holds that game's level generator.
file(GLOB candidates CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/src
     src/toys/* src/activities/* src/arcade/* src/puzzles/* src/puzzle_pack)

set(catalogue_source ${CMAKE_SOURCE_DIR}/src/app/catalogue.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue_source})
file(READ ${catalogue_source} catalogue)

set(KK_GAME_FOLDERS)
set(KK_GAME_TARGETS)
foreach(folder IN LISTS candidates)
  cmake_path(GET folder FILENAME game)
  if(KK_GAMES AND NOT game IN_LIST KK_GAMES)
    string(REGEX REPLACE "SCENE\\([^\n]* ${game}, [A-Za-z0-9]+\\)" "" catalogue "${catalogue}")
    continue()
  endif()
  kk_add_layer(${game} src/${folder} PUBLIC kk_shell)
  list(APPEND KK_GAME_FOLDERS ${folder})
  list(APPEND KK_GAME_TARGETS kk_${game})

  file(GLOB generator CONFIGURE_DEPENDS tools/${game}_levels/*.cpp)
  if(generator)
    add_executable(${game}_levels ${generator})
    target_link_libraries(${game}_levels PRIVATE kk_${game})
  endif()
endforeach()

file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/built_scenes.def CONTENT "${catalogue}" @ONLY)
