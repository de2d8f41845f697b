# The browser build's settings, read right after project() when scripts/web-build.sh configures the
# game with emcmake and -DCMAKE_PROJECT_INCLUDE=<this file>. The libraries come from the cache that
# scripts/web-deps.sh fills (VOLLEY_WEB_PREFIX); the game becomes volley.html/.js/.wasm/.data.
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "cmake/Web.cmake is for a configure under emcmake")
endif()

set(VOLLEY_WEB_PREFIX "" CACHE PATH "Where scripts/web-deps.sh installed the libraries")
# Looked in before emscripten's own folder, whose SDL2 package would pull in the SDL2 port, which
# downloads.
list(PREPEND CMAKE_FIND_ROOT_PATH ${VOLLEY_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${VOLLEY_WEB_PREFIX})

# web/include maps what the C++ library of this emscripten lacks (<coroutine>, float to_chars).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/../web/include)
# The game reports failures as exceptions (the file store, authored data that is wrong), so they
# must be caught in the browser too, not abort the page. The coroutine types come from the
# library's experimental header (web/include/coroutine), which this clang calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# clang warns of a typeid operand with side effects where GCC does not; the expression is meant
# to be evaluated (the event's dynamic type).
add_compile_options(-Wno-potentially-evaluated-expression)
add_link_options(-fexceptions)

# Static installs of SDL2_ttf and SDL2_mixer export only their "-static" targets; the game links
# the plain names.
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
foreach(library SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${library}::${library} AND TARGET ${library}::${library}-static)
    add_library(${library}::${library} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${library}::${library} PROPERTIES INTERFACE_LINK_LIBRARIES ${library}::${library}-static)
  endif()
endforeach()

# The page: its shell, the assets and the window's font packaged at the places BrowserMain.cpp
# names, the saved games on IndexedDB, memory that grows with a late game's balls. The HTML step
# is not minified (emcc 3.1.6 crashes there); audio needs the library functions SDL's sound calls
# from JavaScript (web/library-functions.json).
set(VOLLEY_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf CACHE FILEPATH "The window's font")
function(volley_web_page)
  set_target_properties(volley PROPERTIES SUFFIX .html)
  target_link_options(volley PRIVATE
    "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
    "SHELL:--preload-file ${VOLLEY_ASSETS_DIR}@/volley/assets"
    "SHELL:--preload-file ${VOLLEY_WEB_FONT}@${VOLLEY_WEB_FONT}"
    "SHELL:--exclude-file *.md"
    -lidbfs.js
    -sALLOW_MEMORY_GROWTH=1
    -sMINIFY_HTML=0
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['callMain']"
    # A file, as the names begin with a $ that no build tool passes on unharmed.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
    # The network's reachability asks libc for the interfaces (getifaddrs), whose socket calls
    # in emcc 3.1.6's JavaScript need htons and ntohs from the wasm without saying so.
    -sEXPORTED_FUNCTIONS=@${PROJECT_SOURCE_DIR}/web/exported-functions.json)
  set_property(TARGET volley APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.html)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL volley_web_page)

# The page's icons, drawn at build time from the game's pictures as the desktop's icon is
# (src/tools): the tool runs under node with the real file system, and the favicon is its small
# sizes in one .ico. scripts/web-build.sh puts them beside the page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(volley_web_icons)
  find_program(VOLLEY_NODE_FOR_TOOLS NAMES node nodejs REQUIRED)
  target_link_options(volley_icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
                      -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
  # Plain node: the toolchain's emulator passes a flag of wasm threads that node 20 refuses.
  set_target_properties(volley_icon PROPERTIES CROSSCOMPILING_EMULATOR ${VOLLEY_NODE_FOR_TOOLS})
  set(folder ${PROJECT_BINARY_DIR}/web-icons)
  set(pictures ${VOLLEY_ASSETS_DIR}/pictures.json)
  set(outputs)
  foreach(size 16 32 48 180 192 512)
    add_custom_command(OUTPUT ${folder}/icon-${size}.png
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                       COMMAND volley_icon ${pictures} ${folder}/icon-${size}.png ${size}
                       DEPENDS volley_icon ${pictures} VERBATIM)
    list(APPEND outputs ${folder}/icon-${size}.png)
  endforeach()
  add_custom_command(OUTPUT ${folder}/favicon.ico
                     COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/web/tools/png-to-ico.py ${folder}/favicon.ico
                             ${folder}/icon-16.png ${folder}/icon-32.png ${folder}/icon-48.png
                     DEPENDS ${folder}/icon-16.png ${folder}/icon-32.png ${folder}/icon-48.png
                             ${PROJECT_SOURCE_DIR}/web/tools/png-to-ico.py VERBATIM)
  add_custom_target(volley_web_icons DEPENDS ${outputs} ${folder}/favicon.ico)
  add_dependencies(volley volley_web_icons)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL volley_web_icons)
