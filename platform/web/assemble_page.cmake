# Puts the page's own files, the game's icons and the shipped font beside vantoria.js and
# vantoria.wasm, and names the offline cache after the contents, so a new build replaces it.
file(GLOB sources ${PAGE_SOURCES}/*)
foreach(source IN LISTS sources)
  get_filename_component(name ${source} NAME)
  if(NOT name STREQUAL "service_worker.js")
    configure_file(${source} ${PAGE_DIR}/${name} COPYONLY)
  endif()
endforeach()
file(MAKE_DIRECTORY ${PAGE_DIR}/icons ${PAGE_DIR}/fonts)
foreach(size 48 64 128 256)
  configure_file(${ICON_DIR}/vantoria-${size}.png ${PAGE_DIR}/icons/vantoria-${size}.png COPYONLY)
endforeach()
foreach(face Regular Bold)
  configure_file(${FONT_DIR}/LiberationSans-${face}.ttf ${PAGE_DIR}/fonts/LiberationSans-${face}.ttf
                 COPYONLY)
endforeach()
configure_file(/usr/share/doc/fonts-liberation2/copyright ${PAGE_DIR}/fonts/LICENSE.txt COPYONLY)

# Everything a visit loads, for the offline cache.
set(files index.html page.css page.js vantoria.js vantoria.wasm manifest.webmanifest
    fonts/LiberationSans-Regular.ttf fonts/LiberationSans-Bold.ttf icons/vantoria-48.png
    icons/vantoria-64.png icons/vantoria-128.png icons/vantoria-256.png)
set(digests "")
set(list "")
foreach(f IN LISTS files)
  file(SHA256 ${PAGE_DIR}/${f} digest)
  string(APPEND digests ${digest})
  string(APPEND list "  \"./${f}\",\n")
endforeach()
string(SHA256 CACHE_VERSION "${digests}")
string(SUBSTRING ${CACHE_VERSION} 0 16 CACHE_VERSION)
set(PAGE_FILES "${list}")
configure_file(${PAGE_SOURCES}/service_worker.js ${PAGE_DIR}/service_worker.js @ONLY)
