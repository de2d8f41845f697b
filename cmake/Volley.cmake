# Helpers shared by every folder of the source tree.

# Every target of ours warns fully; VOLLEY_WERROR (on in the project's own builds) makes it an error.
function(volley_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(EMSCRIPTEN)
    # The JavaScript in EM_ASM names its arguments $0, $1, ..., which -Wpedantic calls a '$' in an
    # identifier; it must be allowed after -Wpedantic, not before.
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension)
  endif()
  if(VOLLEY_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(VOLLEY_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC's flow analysis misreads AddressSanitizer's instrumentation and reports false "may be used
    # uninitialized" in library code (std::regex); the plain build keeps the warning.
    target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
  endif()
endfunction()

# With VOLLEY_SANITIZE every target of the tree (game, tests, benchmarks) is built with AddressSanitizer
# and UndefinedBehaviorSanitizer. Undefined behaviour stops the program, so a test that meets it fails
# instead of printing a line nobody reads; frame pointers keep the reports' stacks whole.
set(VOLLEY_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                          -fno-omit-frame-pointer)

function(volley_sanitize_all)
  # Called at the top of the tree, so the options reach every folder added after it.
  add_compile_options(${VOLLEY_SANITIZE_FLAGS})
  add_link_options(${VOLLEY_SANITIZE_FLAGS})
endfunction()

if(VOLLEY_SANITIZE)
  volley_sanitize_all()
endif()

# volley_headers(<target> <scope>)
# Headers are included from the source root ("platform/engine/Scene.h", "field/BlockManager.h"), but a
# target must see only its own folder and those of the targets it links, so that an include of an
# undeclared folder fails the build. Each folder therefore gets an include root of its own in the build
# tree, holding just a link named after the folder's path: build/include/<target>/field -> src/field.
#
# A folder that holds rooms of its own, each its own target (balls/ holds character/ and effects/),
# gets a real folder of links to its own headers instead: a link to the whole folder would show the
# rooms' headers to every target that links the folder's, past their own walls.
function(volley_headers target scope)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  get_filename_component(parent ${link} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(GLOB rooms ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  if(NOT rooms)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  else()
    # Whatever an earlier configure left: a link to the source folder (removed as a link, never
    # followed) or a folder of links to headers, some of which may be gone.
    if(IS_SYMLINK ${link})
      file(REMOVE ${link})
    elseif(IS_DIRECTORY ${link})
      file(GLOB stale ${link}/*)
      foreach(entry ${stale})
        if(IS_SYMLINK ${entry})
          file(REMOVE ${entry})
        endif()
      endforeach()
    endif()
    file(MAKE_DIRECTORY ${link})
    file(GLOB headers ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${link}/${name} SYMBOLIC)
    endforeach()
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()

# volley_library(<name> DEPS <targets...> [PRIVATE_DEPS <targets...>])
# One static library per source folder, made of every .cpp in that folder. Its headers are seen by
# its own sources and by the targets that link it (DEPS are seen through it too, as its headers
# include theirs; PRIVATE_DEPS only by its own sources).
function(volley_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A folder whose code is still to come: an interface target keeps the dependency graph whole.
    add_library(${name} INTERFACE)
    volley_headers(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources} ${headers})
  volley_headers(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  volley_warnings(${name})
endfunction()
