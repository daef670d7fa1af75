# The game as a desktop program: the build configuration's icon and launch image, the
# icon sizes of the desktop's icon theme, the menu entry, the AppStream description with
# its screenshot, the manual page and the changelog, and what `cmake --install` puts where.
#
#   <prefix>/bin/vantreller                         the game
#   <prefix>/games/vantreller                       a link to it, where Debian looks
#   <prefix>/share/vantreller/                      everything the game reads
#   <prefix>/share/applications/<appid>.desktop     the menu entry
#   <prefix>/share/icons/hicolor/*/apps/<appid>.*   the icon, SVG and PNG 16 to 512
#   <prefix>/share/metainfo/<appid>.metainfo.xml    the software centre's description
#   <prefix>/share/man/man6/vantreller.6.gz         the manual page
#   <prefix>/share/doc/vantreller/                  copyright and changelog
#
# The game finds share/vantreller/ beside its bin/ folder (platform/data_files.h), so the
# two must keep their places under one prefix. The developer tools and their data go in
# only with -DVT_INSTALL_TOOLS=ON.

option(VT_INSTALL_TOOLS "Install the developer tools beside the game" OFF)
set(VT_HOMEPAGE "https://vantreller.example.org" CACHE STRING "The game's web address")
set(VT_MAINTAINER_MAIL "maintainers@vantreller.example.org" CACHE STRING "The package maintainer's mail address")
if(NOT DEFINED VT_APPID)
  set(VT_APPID "org.example.vantreller")
endif()
if(NOT DEFINED VT_AUTHOR)
  set(VT_AUTHOR "Vantreller developers")
endif()

find_program(VT_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(VT_GZIP gzip REQUIRED)
set(VT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
option(VT_INSTALL_STRIP "Strip the installed programs (their debug information names the build's paths)" ON)

# The build configuration's images: assets/icon.png and assets/splash.png of the data.
file(MAKE_DIRECTORY ${VT_DATA_DIR}/assets)
add_custom_command(OUTPUT ${VT_DATA_DIR}/assets/icon.png
  COMMAND ${VT_RSVG_CONVERT} --format png -w 256 -h 256 --output ${VT_DATA_DIR}/assets/icon.png
          ${PROJECT_SOURCE_DIR}/assets/icon.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.svg
  VERBATIM)
add_custom_command(OUTPUT ${VT_DATA_DIR}/assets/splash.png
  COMMAND ${VT_RSVG_CONVERT} --format png --output ${VT_DATA_DIR}/assets/splash.png
          ${PROJECT_SOURCE_DIR}/assets/splash.svg
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/splash.svg
  VERBATIM)
vt_data(vt_conf_images OUTPUTS ${VT_DATA_DIR}/assets/icon.png ${VT_DATA_DIR}/assets/splash.png)

# The icon theme's sizes.
set(VT_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(VT_ICON_PNGS)
foreach(size IN LISTS VT_ICON_SIZES)
  set(dir ${VT_DIST_DIR}/icons/hicolor/${size}x${size}/apps)
  file(MAKE_DIRECTORY ${dir})
  add_custom_command(OUTPUT ${dir}/${VT_APPID}.png
    COMMAND ${VT_RSVG_CONVERT} --format png -w ${size} -h ${size} --output ${dir}/${VT_APPID}.png
            ${PROJECT_SOURCE_DIR}/assets/icon.svg
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/icon.svg
    VERBATIM)
  list(APPEND VT_ICON_PNGS ${dir}/${VT_APPID}.png)
endforeach()
file(MAKE_DIRECTORY ${VT_DIST_DIR}/icons/hicolor/scalable/apps)
configure_file(${PROJECT_SOURCE_DIR}/assets/icon.svg ${VT_DIST_DIR}/icons/hicolor/scalable/apps/${VT_APPID}.svg COPYONLY)

# Texts with the version, the identifier and the release date filled in. The changelog
# wants the date as "Tue, 05 Jan 2027 12:00:00 +0000" (the weekday by Zeller's rule).
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _vt_date "${VT_RELEASE_DATE}")
if(NOT _vt_date)
  message(FATAL_ERROR "VT_RELEASE_DATE must read YYYY-MM-DD, not '${VT_RELEASE_DATE}'")
endif()
math(EXPR _vt_y "${CMAKE_MATCH_1}")
math(EXPR _vt_m "1${CMAKE_MATCH_2} - 100")
math(EXPR _vt_d "1${CMAKE_MATCH_3} - 100")
if(_vt_m LESS 3)
  math(EXPR _vt_zm "${_vt_m} + 12")
  math(EXPR _vt_zy "${_vt_y} - 1")
else()
  set(_vt_zm ${_vt_m})
  set(_vt_zy ${_vt_y})
endif()
math(EXPR _vt_wd "(${_vt_d} + (13 * (${_vt_zm} + 1)) / 5 + ${_vt_zy} + ${_vt_zy} / 4 - ${_vt_zy} / 100 + ${_vt_zy} / 400) % 7")
set(_vt_days Sat Sun Mon Tue Wed Thu Fri)
list(GET _vt_days ${_vt_wd} _vt_wday)
math(EXPR _vt_mi "${_vt_m} - 1")
set(_vt_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET _vt_months ${_vt_mi} _vt_mon)
set(VT_RELEASE_DATE_RFC "${_vt_wday}, ${CMAKE_MATCH_3} ${_vt_mon} ${CMAKE_MATCH_1} 12:00:00 +0000")
configure_file(${PROJECT_SOURCE_DIR}/dist/vantreller.desktop.in ${VT_DIST_DIR}/${VT_APPID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/vantreller.metainfo.xml.in ${VT_DIST_DIR}/${VT_APPID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/vantreller.6.in ${VT_DIST_DIR}/vantreller.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/dist/changelog.in ${VT_DIST_DIR}/changelog @ONLY)
# Manual pages and changelogs are kept compressed (-n: no name or time inside, so the
# same text always gives the same bytes).
foreach(text vantreller.6 changelog)
  add_custom_command(OUTPUT ${VT_DIST_DIR}/${text}.gz
    COMMAND sh -c "${VT_GZIP} -9 -n -c \"$1\" > \"$1.gz\"" sh ${VT_DIST_DIR}/${text}
    DEPENDS ${VT_DIST_DIR}/${text}
    VERBATIM)
endforeach()

# The screenshot the description shows: the game's own first frame of the first level
# for a new player, drawn headless by the game that was just built.
set(VT_SCREENSHOT_PNG ${VT_DIST_DIR}/screenshots/first-level.png)
if(TARGET vantreller)
  add_custom_command(OUTPUT ${VT_SCREENSHOT_PNG}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/tool-home/screenshot
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_DIST_DIR}/screenshots
    COMMAND ${CMAKE_COMMAND} -E env ${VT_TEST_ENV} XDG_DATA_HOME=${CMAKE_BINARY_DIR}/tool-home/screenshot
            VT_WINDOW_SIZE=1280x720 VT_SCREENSHOT=${VT_SCREENSHOT_PNG} VT_SCREENSHOT_FRAME=300
            $<TARGET_FILE:vantreller>
    DEPENDS vantreller vt_data
    COMMENT "Drawing the first level for the description's screenshot"
    VERBATIM)
endif()

add_custom_target(vt_desktop ALL DEPENDS
  ${VT_ICON_PNGS} ${VT_DIST_DIR}/vantreller.6.gz ${VT_DIST_DIR}/changelog.gz
  $<$<TARGET_EXISTS:vantreller>:${VT_SCREENSHOT_PNG}>)

# ---- install

if(VT_INSTALL_STRIP)
  install(CODE "if(NOT DEFINED CMAKE_INSTALL_DO_STRIP)\n  set(CMAKE_INSTALL_DO_STRIP 1)\nendif()")
endif()
if(TARGET vantreller)
  install(TARGETS vantreller RUNTIME DESTINATION bin)
  # Debian keeps games in <prefix>/games: the name there leads to the game in bin/.
  file(MAKE_DIRECTORY ${VT_DIST_DIR}/games)
  file(CREATE_LINK ../bin/vantreller ${VT_DIST_DIR}/games/vantreller SYMBOLIC)
  install(DIRECTORY ${VT_DIST_DIR}/games/ DESTINATION games)
endif()
if(VT_INSTALL_TOOLS)
  get_property(_vt_programs GLOBAL PROPERTY VT_PROGRAMS)
  list(REMOVE_ITEM _vt_programs vantreller)
  install(TARGETS ${_vt_programs} RUNTIME DESTINATION bin)
  set(_vt_tool_data)
else()
  set(_vt_tool_data PATTERN editor_images EXCLUDE)
endif()

# The generated data (the single level pictures are packed into the thumbnail atlas;
# source-root.txt belongs to the build tree only) and the committed records the game reads.
install(DIRECTORY ${VT_DATA_DIR}/ DESTINATION share/vantreller
  PATTERN source-root.txt EXCLUDE
  PATTERN level_thumbs EXCLUDE
  ${_vt_tool_data})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION share/vantreller/content
  FILES_MATCHING PATTERN "*.dat")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/localisation/ DESTINATION share/vantreller/localisation
  FILES_MATCHING PATTERN "strings_*.dat")
install(FILES ${VT_SCREENSHOT_PNG} DESTINATION share/vantreller/screenshots OPTIONAL)

install(FILES ${VT_DIST_DIR}/${VT_APPID}.desktop DESTINATION share/applications)
install(FILES ${VT_DIST_DIR}/${VT_APPID}.metainfo.xml DESTINATION share/metainfo)
install(DIRECTORY ${VT_DIST_DIR}/icons/ DESTINATION share/icons)
install(FILES ${VT_DIST_DIR}/vantreller.6.gz DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright ${VT_DIST_DIR}/changelog.gz DESTINATION share/doc/vantreller)
