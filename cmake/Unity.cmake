# Unity builds: with VOLLEY_UNITY, each target's sources are compiled in batches of
# VOLLEY_UNITY_BATCH, one translation unit per batch, so that the headers every source includes (the
# standard library, the test framework, Box2D, SDL) are parsed once per batch instead of once per
# source. The sanitizer build (`make test-sanitize`) uses it: its instrumented compile is most of
# the CI's time. The plain, fuzz and browser builds compile each source on its own, so a source
# that leans on an include of its batch neighbour still fails a build.
option(VOLLEY_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(VOLLEY_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Sources that do not build in a batch with others, each compiled on its own: their file-local
# helpers (anonymous namespaces) share names with a neighbour's, or a class of theirs holds a
# neighbour's file-local type. Paths are relative to the source root.
set(VOLLEY_UNITY_ALONE
    src/app/App.cpp
    src/platform/adnet/SimulatedNetworkB.cpp
    src/platform/audio/SynthClips.cpp
    src/platform/files/FileReplacement.cpp
    src/platform/physics/PhysicsWorld.cpp
    src/platform/render/ElfNeeded.cpp
    src/scenes/LevelSelectScene.cpp
    src/scenes/MainGameScene.cpp
    src/scenes/MainMenuScene.cpp
    src/scenes/QuitPopup.cpp
    src/scenes/RuntimeSetSampleScene.cpp
    src/scenes/ShopLayout.cpp
    src/screens/UIShop.cpp
    tests/app/ReplayTest.cpp
    tests/balls/AimGuideTest.cpp
    tests/balls/FeelTest.cpp
    tests/platform/BallParkingTest.cpp
    tests/persistence/PreferencesTest.cpp
    tests/platform/BallSolverRoutingTest.cpp
    tests/platform/BallSolverSoakTest.cpp
    tests/platform/ElfNeededTest.cpp
    tests/platform/LetterboxTest.cpp
    tests/platform/PhysicsSweptTriggerTest.cpp
    tests/platform/TweenTest.cpp
    tests/platform/UITest.cpp
    tests/screens/HudTest.cpp
    tests/screens/LevelGoalTest.cpp
    tests/screens/MenusTest.cpp
    tests/screens/ShopTest.cpp
    tests/screens/SpeedUpTest.cpp
    tests/window/AdvertWindowTest.cpp
    tests/window/ComposeInMemoryWindowTest.cpp
    tests/window/HudWindowTest.cpp
    tests/window/ResizeWindowTest.cpp)

if(VOLLEY_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VOLLEY_UNITY_BATCH})
endif()

# Every folder of the tree that CMake has read, below `dir`.
function(volley_folders dir out)
  set(found ${dir})
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    volley_folders(${child} below)
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once the whole tree is read: a source's properties belong to the folder whose target
# compiles it (the tests' folder compiles some of src/app's too), so the mark goes into every folder.
function(volley_unity_alone)
  if(NOT VOLLEY_UNITY)
    return()
  endif()
  volley_folders(${PROJECT_SOURCE_DIR} folders)
  foreach(file ${VOLLEY_UNITY_ALONE})
    set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} DIRECTORY ${folders}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
endfunction()
