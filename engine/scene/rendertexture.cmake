# The render-texture node: draws through the renderer interface, saves through the image
# writer, and writes into the writable folder.
target_sources(engine_scene PRIVATE ${CMAKE_CURRENT_LIST_DIR}/RenderTexture.cpp)
target_link_libraries(engine_scene PUBLIC engine_assets)
