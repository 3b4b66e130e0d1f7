# The web page (build/web, a static site) and the tools that make it, under emscripten.
set(DRAGFLICK_WEB_DIR "${CMAKE_SOURCE_DIR}/build/web" CACHE PATH "Where the page's files go")
set(WEB_SITE_SOURCES ${CMAKE_SOURCE_DIR}/src/backends/web/site)

# The font, cut down to the characters the renderer bakes (TextLayout::kRangeStarts), compiled in.
find_program(PYFTSUBSET pyftsubset)
set(FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT PYFTSUBSET)
  message(WARNING "pyftsubset (Debian's fonttools) not found: the page is not built")
  return()
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/generated/PageFont.ttf
  COMMAND ${PYFTSUBSET} ${FONT_FILE} --unicodes=U+0020-007E,U+00A0-00FF,U+0152-0153 --no-hinting --layout-features=
          --name-IDs= --drop-tables+=FFTM,GDEF,GPOS,GSUB,kern
          --output-file=${CMAKE_BINARY_DIR}/generated/PageFont.ttf
  DEPENDS ${FONT_FILE}
  COMMENT "Cutting the page's font down to the characters the game draws")
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/generated/PageFont.cpp
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/generated/PageFont.ttf
          -DOUTPUT=${CMAKE_BINARY_DIR}/generated/PageFont.cpp -DNAMESPACE=web -DFUNCTION=pageFont
          -P ${CMAKE_SOURCE_DIR}/cmake/embed-bytes.cmake
  DEPENDS ${CMAKE_BINARY_DIR}/generated/PageFont.ttf ${CMAKE_SOURCE_DIR}/cmake/embed-bytes.cmake)

file(GLOB PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/backends/web/*.cpp)
add_executable(page ${PAGE_SOURCES} ${CMAKE_BINARY_DIR}/generated/PageFont.cpp)
target_link_libraries(page PRIVATE interactive)
set_target_properties(page PROPERTIES OUTPUT_NAME dragflick RUNTIME_OUTPUT_DIRECTORY
                                      ${DRAGFLICK_WEB_DIR})
target_link_options(
  page PRIVATE -sENVIRONMENT=web -sFILESYSTEM=0 -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8)

# The home-screen icons, drawn by the game's own picture code (run under node).
add_executable(page-icons ${CMAKE_SOURCE_DIR}/src/backends/web/icons/DrawIcons.cpp)
target_link_libraries(page-icons PRIVATE interactive)
target_link_options(page-icons PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1)
set(ICONS icon-192.png icon-512.png apple-touch-icon.png favicon.png)
list(TRANSFORM ICONS PREPEND ${DRAGFLICK_WEB_DIR}/ OUTPUT_VARIABLE ICON_FILES)
add_custom_command(
  OUTPUT ${ICON_FILES}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:page-icons> ${DRAGFLICK_WEB_DIR}
  DEPENDS page-icons
  COMMENT "Drawing the page's icons")

# The shell, the manifest and the service worker, whose cache is named after a hash of
# every file it serves: a new build replaces the old cache. The shell's Content-Security-
# Policy also goes to one file, for hosts that send it as a header.
set(DRAGFLICK_WEB_POLICY ${CMAKE_BINARY_DIR}/content-security-policy.txt)
file(GLOB SITE_FILES CONFIGURE_DEPENDS ${WEB_SITE_SOURCES}/*)
add_custom_command(
  OUTPUT ${DRAGFLICK_WEB_DIR}/sw.js ${DRAGFLICK_WEB_DIR}/index.html
         ${DRAGFLICK_WEB_DIR}/manifest.webmanifest ${DRAGFLICK_WEB_POLICY}
  COMMAND ${CMAKE_COMMAND} -DSITE=${WEB_SITE_SOURCES} -DOUT=${DRAGFLICK_WEB_DIR}
          -DPOLICY=${DRAGFLICK_WEB_POLICY}
          -P ${CMAKE_SOURCE_DIR}/cmake/web-site.cmake
  DEPENDS ${SITE_FILES} ${ICON_FILES} page ${CMAKE_SOURCE_DIR}/cmake/web-site.cmake
  COMMENT "Putting the page's files together in ${DRAGFLICK_WEB_DIR}")
add_custom_target(web ALL DEPENDS ${DRAGFLICK_WEB_DIR}/sw.js)

# The page's walk in each browser engine (each skips, 77, where the engine or its driver is
# missing; WebKit and Gecko run under an X server of their own), then their screens compared.
find_program(XVFB_RUN xvfb-run)
set(WEB_SHOTS ${CMAKE_BINARY_DIR}/web-shots)
foreach(engine chromium webkit gecko)
  set(display)
  if(NOT engine STREQUAL chromium AND XVFB_RUN)
    set(display ${XVFB_RUN} -a -s "-screen 0 1280x1024x24")
  endif()
  add_test(NAME web.page.${engine}
           COMMAND ${display} node ${CMAKE_SOURCE_DIR}/tests/web/page.test.mjs --engine ${engine}
                   ${DRAGFLICK_WEB_DIR} ${WEB_SHOTS})
  # One browser at a time: the walk plays in real time on software GL.
  set_tests_properties(web.page.${engine} PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 400
                       RESOURCE_LOCK browser)
endforeach()
add_test(NAME web.same-screens COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/same-screens.mjs ${WEB_SHOTS})
set_tests_properties(web.same-screens PROPERTIES LABELS web SKIP_RETURN_CODE 77
                     DEPENDS "web.page.chromium;web.page.webkit;web.page.gecko")
# Challenges by touch: the day's match, its link in a second page, the ghost, the same match.
add_test(NAME web.challenge
         COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/challenge.test.mjs ${DRAGFLICK_WEB_DIR})
set_tests_properties(web.challenge PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 600
                     RESOURCE_LOCK browser)

# The folder as a static host serves it from a sub-path, with its `_headers`.
add_test(NAME web.hosting COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/hosting.test.mjs ${DRAGFLICK_WEB_DIR})
set_tests_properties(web.hosting PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 120
                     RESOURCE_LOCK browser)

# The page against a hostile host: updates under three header policies, broken deploys and
# downloads, storage without locks or at all, odd stored values, the CSP (skipped like the
# page test).
add_test(NAME web.hardening COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/hardening.test.mjs
                                    ${DRAGFLICK_WEB_DIR} ${DRAGFLICK_WEB_POLICY})
set_tests_properties(web.hardening PROPERTIES LABELS web SKIP_RETURN_CODE 77 TIMEOUT 300
                     RESOURCE_LOCK browser)
