# Where cmake --install and the package put the game, as Debian lays out a game under any prefix:
# the program in games/, its data in share/games/slidefall/, the two tools in libexec/slidefall/
# and the copyright and changelogs in share/doc/slidefall/. The programs find their data by the
# path from their own folder to the data's, so the three folders move together with the prefix.
include(GNUInstallDirs)
set(SLIDEFALL_INSTALL_GAMEDIR games)
set(SLIDEFALL_INSTALL_TOOLDIR ${CMAKE_INSTALL_LIBEXECDIR}/slidefall)
set(SLIDEFALL_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/slidefall)
set(SLIDEFALL_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/slidefall)
