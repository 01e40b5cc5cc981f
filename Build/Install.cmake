# `cmake --install` lays the game out as the build tree does, so that it finds its content beside itself:
# bin/axlebreak, share/axlebreak/Content and share/axlebreak/Baked, with a desktop entry and an icon.
set(app ${PROJECT_SOURCE_DIR}/Source/Apps/Axlebreak)
set(icon ${PROJECT_BINARY_DIR}/share/icons/axlebreak.png)
add_custom_command(
    OUTPUT ${icon}
    COMMAND axlebreak-bake Source/Apps/Axlebreak/axlebreak.svg ${icon}
    DEPENDS ${app}/axlebreak.svg axlebreak-bake
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    COMMENT "Baking the icon"
    VERBATIM)
add_custom_target(axlebreak-icon ALL DEPENDS ${icon})

install(TARGETS axlebreak RUNTIME DESTINATION bin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/Content/ DESTINATION share/axlebreak/Content)
install(DIRECTORY ${AXLE_SHARE_DIR}/Baked/ DESTINATION share/axlebreak/Baked)
install(FILES ${app}/axlebreak.desktop DESTINATION share/applications)
install(FILES ${icon} DESTINATION share/icons/hicolor/256x256/apps)
install(FILES ${app}/axlebreak.svg DESTINATION share/icons/hicolor/scalable/apps)
