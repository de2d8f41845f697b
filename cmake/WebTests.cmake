# The unit tests of the browser build, run under node (make web-unit-test): tests/CMakeLists.txt
# includes this when it is configured under emcmake. Each test program is a node program that sees
# the machine's files as they are (NODERAWFS), so the assets and the temporary data folders of the
# tests are found where the native tests find them.

# Left out whole: these folders start the volley binary as a process of its own (tests/app) or
# open windows under Xvfb and read them back (tests/window); node has neither processes to start
# nor a display.
set(VOLLEY_WEB_TEST_FOLDERS_LEFT_OUT app window)

# Left out by name, each for a reason of the place it runs in rather than of the game:
set(VOLLEY_WEB_TEST_FILTER
    # They fork a child process, which the browser's C library cannot do: two copies of the game
    # on one store, a writer killed midway, the permission cases that open the store in a child
    # as another user. (The death test of a full disk is compiled out, see DataHandleTest.cpp.)
    "-PreferencesTest.TwoCopiesOfTheGameShareOneFile"
    "PreferencesTest.AKillAtAnyMomentKeepsEveryFinishedWrite"
    "PreferencesTest.AStoreThatCannotBeOpenedOrWrittenIsAnErrorAndIsNeverMoved"
    "PreferencesTest.AStoreHeldByAnotherProgramIsAnErrorAndIsNeverMoved"
    "PreferencesTest.TwoCopiesGrantingAndSpendingGemsAtOnceKeepTheExactBalance"
    "PreferencesTest.AReadOnlyDataFolderWithAStoreSaysSo"
    "SaveDataTest.AnotherCopyOfTheGameGrantingAndSpendingAtOnceLosesNoGem"
    "DataHandleTest.AfterAKillAtAnyMomentOfASaveTheFileHoldsAWholeRecord"
    # GoogleTest captures stderr by redirecting file descriptor 2, which the wasm's stderr (node's
    # console) does not go through.
    "LogTerminalTest.ByDefaultOnlyWarningsAndErrorsArePrinted"
    "LogTerminalTest.VerbosePrintsEveryLine"
    # Node's view of the machine's files (NODERAWFS) sets a file's time in milliseconds where node
    # takes seconds, dating it far in the future, and makes a regular file where a pipe was asked
    # for; the browser's own file system has neither fault.
    "DataHandleTest.TemporaryFilesLeftByAKilledSaveAreRemovedLater"
    "DataFileTest.ReadsAWholeFileOnlyWithinItsBound"
    # The browser shows a page no network interfaces; its reachability is the browser's own word.
    "ReachabilityTest.TheSystemListsItsLoopbackInterface")
list(JOIN VOLLEY_WEB_TEST_FILTER ":" VOLLEY_WEB_TEST_FILTER)

# Emscripten's toolchain runs node with a flag for wasm threads that node 20 no longer accepts;
# the tests use no threads.
find_program(VOLLEY_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VOLLEY_NODE})

# Every test program of the browser build, built by one target: the build's other targets include
# tools that run at build time, which a wasm build cannot run.
add_custom_target(volley_web_unit_tests)

# volley_web_test(<target>): a test program that runs under node, as one test of all its cases
# (GoogleTest names the cases that fail). A run of node per case, as the native build has, would
# spend most of the time starting node and compiling the wasm again.
# The wasm is compiled synchronously: the asynchronous path fetches it, and node 20's own fetch
# cannot load a file. The runtime exits with main's code, so a failing program fails its test.
function(volley_web_test target)
  add_test(NAME ${target} COMMAND ${target} --gtest_filter=${VOLLEY_WEB_TEST_FILTER})
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
  # Linked without the whole-program optimiser, which took half a minute a program: the code is
  # compiled optimised all the same.
  target_link_options(${target} PRIVATE
    -O1
    -sNODERAWFS=1
    -sENVIRONMENT=node
    -sWASM_ASYNC_COMPILATION=0
    -sEXIT_RUNTIME=1
    -sALLOW_MEMORY_GROWTH=1
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-functions.json
    -sEXPORTED_FUNCTIONS=@${PROJECT_SOURCE_DIR}/web/exported-functions.json)
  add_dependencies(volley_web_unit_tests ${target})
endfunction()
