# The SDL2 backend of the renderer (window and headless software surface).
pkg_check_modules(HS_SDL2 REQUIRED IMPORTED_TARGET sdl2)
hs_library(engine_render_sdl SOURCES ${CMAKE_CURRENT_LIST_DIR}/SdlRenderer.cpp
           DEPS engine_render engine_base PkgConfig::HS_SDL2)
