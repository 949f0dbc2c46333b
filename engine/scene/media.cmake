# Node kinds that show loaded content: sprites, labels, particle systems and the edit box.
target_sources(engine_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EditBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/internal/TextLayout.cpp)
target_link_libraries(engine_scene PUBLIC engine_assets)
