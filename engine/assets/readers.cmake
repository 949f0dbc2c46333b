# Readers and caches for plist sheets, bitmap and outline fonts, and particle files.
pkg_check_modules(HS_PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(HS_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HS_ZLIB REQUIRED IMPORTED_TARGET zlib)
target_sources(engine_assets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BMFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DataDecoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Plist.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteFrameCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpriteSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TTFont.cpp)
target_link_libraries(engine_assets PRIVATE PkgConfig::HS_PUGIXML PkgConfig::HS_FREETYPE
                                            PkgConfig::HS_ZLIB)
