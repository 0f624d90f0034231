set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Settings structs are filled with designated initialisers, and small vectors are best copied in loops.
add_compile_options(-Wall -Wextra -Wsuggest-override -Wno-missing-field-initializers -Wno-range-loop-construct)
add_compile_options(-ffp-contract=off)
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED _GLIBCXX_ASSERTIONS)

# Every frame of every scene runs through the engine, so it alone is worth the slowest compile.
add_compile_options(-g1)
set(optimise_engine -O2)
set(optimise_game -O1)
set(optimise_tests -O0)

if(KK_CHECKED)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  add_compile_options(-Werror ${sanitizers})
  add_link_options(${sanitizers})
  set(optimise_engine -O1)
  set(optimise_game -O0)
endif()

if(KK_THREADS_CHECKED)
  add_compile_options(-fsanitize=thread)
  add_link_options(-fsanitize=thread)
  set(optimise_engine -O1)
  set(optimise_game -O1)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Paths are made relative to the checkout, so that every checkout shares one compiler cache.
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# A profile is an optimisation level with a header precompiled at that level. The compiler cache knows the
# result by the checksum of its source, because the compiler's own output differs from build to build.
function(kk_add_profile profile source)
  set(header ${CMAKE_BINARY_DIR}/pch/${profile}.h)
  configure_file(${source} ${header} COPYONLY)
  file(SHA256 ${CMAKE_SOURCE_DIR}/${source} checksum)
  file(CONFIGURE OUTPUT ${header}.gch.sum CONTENT ${checksum})
  get_directory_property(options COMPILE_OPTIONS)
  get_directory_property(definitions COMPILE_DEFINITIONS)
  list(TRANSFORM definitions PREPEND -D)
  add_custom_command(
    OUTPUT ${header}.gch
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 ${options} ${optimise_${profile}} ${definitions} -x c++-header
            pch/${profile}.h -o ${header}.gch
    DEPENDS ${header}
    COMMENT "Precompiling the ${profile} header")
  add_custom_target(pch_${profile} DEPENDS ${header}.gch)
endfunction()

function(kk_use_profile target profile)
  add_dependencies(${target} pch_${profile})
  target_compile_options(${target} PRIVATE ${optimise_${profile}} -fpch-preprocess "SHELL:-include pch/${profile}.h")
endfunction()

kk_add_profile(engine cmake/common.h)
kk_add_profile(game cmake/common.h)
kk_add_profile(tests cmake/testing.h)
