# cmake -DSITE=src/backends/web/site -DOUT=build/web -P web-site.cmake
# Copies the shell and the manifest and writes the service worker with the list of files to
# cache and a version: a hash of all of them, so that any change makes a new cache.
file(COPY ${SITE}/index.html ${SITE}/manifest.webmanifest DESTINATION ${OUT})
set(files index.html manifest.webmanifest dragflick.js dragflick.wasm icon-192.png icon-512.png
          apple-touch-icon.png favicon.png)
set(all "")
set(list "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  string(APPEND all "${h}")
  string(APPEND list "  './${f}',\n")
endforeach()
file(READ ${SITE}/sw.js worker)
string(APPEND all "${worker}")
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 12 VERSION)
set(FILES "  './',\n${list}")
configure_file(${SITE}/sw.js ${OUT}/sw.js @ONLY)
# Only this build's files: nothing an older build left behind goes out with the site.
file(GLOB present RELATIVE ${OUT} ${OUT}/*)
list(REMOVE_ITEM present ${files} sw.js)
foreach(f ${present})
  file(REMOVE_RECURSE ${OUT}/${f})
endforeach()
