# The target `assets` bakes every art/, sounds/ and data/ folder into assets/ beside the programs.
file(GLOB baker_sources CONFIGURE_DEPENDS tools/sound_baker/*.cpp)
if(NOT baker_sources)
  add_custom_target(assets)
  return()
endif()
add_executable(bake_sound ${baker_sources})
target_include_directories(bake_sound PRIVATE tools)
target_link_libraries(bake_sound PRIVATE ${FMT_LIBRARY})
target_compile_options(bake_sound PRIVATE -O2 -g0 -fno-sanitize=all)
target_link_options(bake_sound PRIVATE -fno-sanitize=all)

set(asset_folders sdk services kit shell ${KK_GAME_FOLDERS})
list(TRANSFORM asset_folders PREPEND src/)
add_custom_target(
  assets
  COMMAND python3 tools/bake_assets.py --out ${CMAKE_BINARY_DIR}/assets --sound-baker $<TARGET_FILE:bake_sound>
          ${asset_folders} tests/fixtures
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "Baking assets")
