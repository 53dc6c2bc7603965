# What `cmake --install` puts under the prefix. The folders are fixed rather than configurable:
# the programs find their add-in folder as ../share/zelvo from their own, so bin/ and share/ must
# stay side by side.
# The programs are installed without their debugging information, as `--strip` would: the
# variable that option sets is set for everything installed after it.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS Zelvo32 Zelvo16 RUNTIME DESTINATION bin)
# Each program finds its desktop program in ../lib/zelvo from its own folder.
if(TARGET zelvo_gui)
    install(TARGETS Zelvo32-desktop Zelvo16-desktop RUNTIME DESTINATION lib/zelvo)
endif()

# `zelvo`, the name for typing, is a relative link, so an installed tree still works when moved;
# the build tree's bin/ holds it too, as an install tree does.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
file(CREATE_LINK Zelvo32 ${PROJECT_BINARY_DIR}/bin/zelvo SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/bin/zelvo DESTINATION bin)

# share/ of the sources is laid out as the install tree's: the add-in's folder (template form and
# help), the desktop entry, its icon and the type of project files it opens. The fonts the
# pictures draw with are the system's packages (cmake/Package.cmake names them).
install(DIRECTORY share/ DESTINATION share)
install(FILES ${ZELVO_SAMPLE_TEMPLATES} DESTINATION share/zelvo/templates)
install(FILES man/Zelvo32.1 man/Zelvo16.1 man/zelvo.1 DESTINATION share/man/man1)
