find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(box2d REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

# glm, nlohmann-json and CLI11 are headers only. fmt and glm are the two that game code may see.
find_library(FMT_LIBRARY fmt REQUIRED)
pkg_check_modules(platform_libraries REQUIRED IMPORTED_TARGET sdl2 libcurl)
pkg_check_modules(engine_libraries REQUIRED IMPORTED_TARGET bullet freetype2 glesv2 libmd openal pugixml sqlite3 stb)
