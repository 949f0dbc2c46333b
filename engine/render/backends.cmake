# The GL ES backend: the renderer on any current context, and the headless EGL context. The
# GL and EGL libraries are opened at run time (only their headers are needed to build), so a
# machine without them still runs, drawing in software.
pkg_check_modules(HS_GLES REQUIRED egl glesv2)
set(_dir ${CMAKE_CURRENT_LIST_DIR})
hs_library(engine_render_gles
  SOURCES ${_dir}/GlesApi.cpp ${_dir}/GlesContext.cpp ${_dir}/GlesPrograms.cpp
          ${_dir}/TriangleBatcher.cpp ${_dir}/PixelBox.cpp
          ${_dir}/GlesRenderer.cpp ${_dir}/EglHeadlessContext.cpp
  DEPS engine_render engine_base)
target_include_directories(engine_render_gles PUBLIC ${HS_GLES_INCLUDE_DIRS})
target_link_libraries(engine_render_gles PRIVATE ${CMAKE_DL_LIBS})

# The SDL2 backends (software renderer, the window's GL ES context) and the choice between
# GL ES and software.
pkg_check_modules(HS_SDL2 REQUIRED IMPORTED_TARGET sdl2)
hs_library(engine_render_sdl
           SOURCES ${_dir}/SdlRenderer.cpp ${_dir}/SdlRendererTint.cpp ${_dir}/SdlGlesContext.cpp
                   ${_dir}/RendererFactory.cpp
           DEPS engine_render_gles engine_render engine_base PkgConfig::HS_SDL2)
