# Precompiled headers: the Qt, standard and GoogleTest headers that nearly
# every file of a target includes are parsed once per target, not once per
# file. The set follows the Qt modules the target builds on: the core never
# sees a header of a window module.
option(BREVANTO_PRECOMPILED_HEADERS "Precompile the common Qt and standard headers of each target" ON)
set(BREVANTO_PCH_CORE
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <utility> <vector>
  <QByteArray> <QDir> <QFile> <QHash> <QList> <QMap> <QObject> <QString> <QStringList> <QVariant>)
set(BREVANTO_PCH_GUI <QColor> <QFont> <QImage> <QPainter> <QPen> <QPointF> <QRectF>)
set(BREVANTO_PCH_WIDGETS <QApplication> <QComboBox> <QLabel> <QLineEdit> <QTimer> <QWidget>)
set(BREVANTO_PCH_TESTS <gtest/gtest.h>)

# brevanto_precompile(<target> <libs...> [TESTS]): gives <target> the headers
# of the modules among <libs> (its own links, folder libraries included).
# The targets that build on the window modules share one precompiled header
# of those (one for the libraries and programs, one for the test programs,
# compiled at -O0): it is compiled once, not once per target. GCC takes a
# precompiled header only where every macro defined when it was built is
# defined alike (and the flags that shape the code are the same), so it is
# built by a target of its own that defines no more than each of them: the
# Qt modules of the kind, not the Sql, OpenGL or Test modules some add. The
# drawings, one target, build their own; the calculation core and its tests
# none (below).
function(brevanto_precompile target)
  if(NOT BREVANTO_PRECOMPILED_HEADERS)
    return()
  endif()
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  set(headers ${BREVANTO_PCH_CORE})
  set(libs ${ARG_UNPARSED_ARGUMENTS})
  set(shared FALSE)
  list(FILTER libs EXCLUDE REGEX "^(Qt6::Core|Qt6::Test|brevanto_design)$")
  if(NOT libs)
    # The calculation core and its tests: QtCore's and the standard headers
    # parse in less time than a precompiled header of them takes to build
    # and load, for the few units these targets compile.
    return()
  endif()
  list(APPEND headers ${BREVANTO_PCH_GUI})
  list(FILTER libs EXCLUDE REGEX "^(Qt6::Gui|brevanto_drawing)$")
  if(libs)
    list(APPEND headers ${BREVANTO_PCH_WIDGETS})
    set(shared TRUE)
  endif()
  if(ARG_TESTS)
    list(APPEND headers ${BREVANTO_PCH_TESTS})
  endif()
  if(NOT shared)
    target_precompile_headers(${target} PRIVATE ${headers})
    return()
  endif()
  set(donor brevanto_pch_windows)
  if(ARG_TESTS)
    set(donor brevanto_pch_window_tests)
  endif()
  if(NOT TARGET ${donor})
    set(empty "${PROJECT_BINARY_DIR}/generated/${donor}.cpp")
    file(WRITE "${empty}" "// The precompiled header's own target compiles nothing else.\n")
    add_library(${donor} OBJECT "${empty}")
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${donor} PRIVATE Qt6::Core Qt6::Gui Qt6::Widgets)
    if(ARG_TESTS)
      target_link_libraries(${donor} PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(${donor} PRIVATE -O0)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# Unity builds: the files of a folder compiled a few at a time as one, so
# the shared headers are parsed and the shared templates instantiated once
# per batch. Only folders whose files keep their file-local names apart can
# join (the source folder's name, "tests/<folder>" for its tests). The list
# belongs to the sources, not to a build folder's cache: a folder that joins
# joins every build. BREVANTO_UNITY_BUILDS=OFF builds file by file.
option(BREVANTO_UNITY_BUILDS "Build the folders that allow it as unity builds" ON)
set(BREVANTO_UNITY_FOLDERS design widgets project drawing view3d pages report app bench
  tests/widgets tests/report tests/app tests/pages tests/design tests/drawing tests/view3d tests/project)

# Files of those folders whose file-local names meet a name of another file
# of the folder: each compiles on its own, beside its folder's batches. A
# name met in a batch is not always an error: a file-local function of the
# same name and other parameters becomes an overload that a call of the
# other file may pick, so a file-local name that another file of a unity
# folder has already is a reason to list the file here or to rename.
# The long form's proof sections take the names of its row kit by a
# using-directive at namespace scope, which in a batch would reach every
# file after them: each compiles on its own.
set(BREVANTO_UNITY_ALONE app/MainWindowBracket.cpp drawing/DrawingKit.cpp drawing/DxfContent.cpp
  view3d/DimensionBuilders.cpp bench/DesignRunBench.cpp
  report/LongFormInteraction.cpp report/LongFormLoads.cpp report/LongFormShear.cpp
  report/LongFormTension.cpp)

# brevanto_unity(<target> <folder>): a unity build when the folder may be one.
function(brevanto_unity target folder)
  if(NOT BREVANTO_UNITY_BUILDS OR NOT folder IN_LIST BREVANTO_UNITY_FOLDERS)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  foreach(file IN LISTS BREVANTO_UNITY_ALONE)
    if(file MATCHES "^${folder}/[^/]+$")
      set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  if(folder MATCHES "^tests/" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC takes every test file a batch includes for a header and warns of
    # a test there derived from a fixture of file-local type, which in a
    # real header would differ between the files including it. A test file
    # is included by its batch alone: nothing can differ.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# brevanto_folder_library(<name> <folder> LIBS <libs...>)
# One static library per source folder. A folder without sources yet gives an
# interface library, so that dependents can always link it.
function(brevanto_folder_library name folder)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.qrc")
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    brevanto_precompile(${name} ${ARG_LIBS})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${folder})
    brevanto_unity(${name} ${rel})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  endif()
endfunction()

# Every test has a time limit, so that a test that hangs fails within
# minutes under its own name instead of holding up the whole run.
# BREVANTO_TEST_TIMEOUT is the limit of any test that names none of its own;
# the sanitizer build, several times slower, scales every limit.
set(BREVANTO_TEST_TIMEOUT 30 CACHE STRING "Seconds a test may run unless it has a limit of its own")
if(BREVANTO_SANITIZE)
  set(BREVANTO_TEST_TIMEOUT_SCALE 4)
else()
  set(BREVANTO_TEST_TIMEOUT_SCALE 1)
endif()

# brevanto_test_timeout(<var> <seconds>): the limit a test gets in this build.
function(brevanto_test_timeout var seconds)
  math(EXPR scaled "${seconds} * ${BREVANTO_TEST_TIMEOUT_SCALE}")
  set(${var} ${scaled} PARENT_SCOPE)
endfunction()

# brevanto_test_folder(<folder> LIBS <libs...> [GUI] [TIMEOUTS <regex> <seconds>...]
#                      [ELSEWHERE <gtest patterns>])
# Every *.cpp under tests/<folder> forms one GoogleTest executable; each of
# its suites becomes a ctest test named <folder>.<Suite> that runs the
# suite's tests in one process (cmake/BrevantoTestSuites.cmake; a suite of
# more than 12 tests in parts <folder>.<Suite>:<k> of 12), each test
# limited to BREVANTO_TEST_TIMEOUT seconds. TIMEOUTS gives the tests whose
# full name (Suite.Test) matches a regular expression a limit of their own;
# the first matching expression holds.
# ELSEWHERE names tests (a --gtest_filter list) that are not listed one by
# one because a test of their own runs them where they can run (OpenGL on an
# X server).
function(brevanto_test_folder folder)
  cmake_parse_arguments(ARG "GUI" "ELSEWHERE" "LIBS;TIMEOUTS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  set(exe test_${folder})
  add_executable(${exe} ${srcs})
  target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${exe} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
  # No test file declares a class of its own for moc (Q_OBJECT): without
  # AUTOMOC no empty moc file is compiled, which with the precompiled
  # header costs seconds a program. A test that needs one turns it on.
  set_target_properties(${exe} PROPERTIES AUTOMOC OFF)
  # The test programs' own files drive the code under test, which keeps the
  # build's optimisation; unoptimised, they compile in half the time.
  target_compile_options(${exe} PRIVATE -O0)
  brevanto_precompile(${exe} ${ARG_LIBS} TESTS)
  brevanto_unity(${exe} tests/${folder})
  if(TARGET brevanto_tests)
    add_dependencies(brevanto_tests ${exe})
  endif()
  if(ARG_GUI)
    # Window tests bring their own main that creates a QApplication.
    target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/gui_test_main.cpp)
  else()
    target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/test_main.cpp)
  endif()
  if(BREVANTO_SANITIZE)
    target_sources(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/support/sanitizer_options.cpp)
    set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/support/sanitizer_options.cpp PROPERTY
      COMPILE_DEFINITIONS
        BREVANTO_UBSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/support/ubsan.supp"
        BREVANTO_LSAN_SUPPRESSIONS="${CMAKE_CURRENT_SOURCE_DIR}/support/lsan.supp")
  endif()
  brevanto_test_timeout(default_limit ${BREVANTO_TEST_TIMEOUT})
  brevanto_test_timeout(discovery_limit 60)
  # The measured times that order the tests (tests/support/test_costs.txt):
  # those of this kind of build.
  if(BREVANTO_SANITIZE)
    set(cost_column 1)
  else()
    set(cost_column 2)
  endif()
  # The limits of the tests named in TIMEOUTS, scaled as every limit is.
  set(timeouts "")
  set(pairs ${ARG_TIMEOUTS})
  while(pairs)
    list(POP_FRONT pairs regex seconds)
    brevanto_test_timeout(limit ${seconds})
    list(APPEND timeouts "${regex}" ${limit})
  endwhile()
  # The suites are listed when ctest runs, from the program as built: the
  # list is made again whenever the program or this file is newer.
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${exe}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${exe}_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(EXE [==[$<TARGET_FILE:${exe}>]==])
set(LIST_FILE [==[${list_file}]==])
set(_script [==[${PROJECT_SOURCE_DIR}/cmake/BrevantoTestSuites.cmake]==])
set(COSTS [==[${PROJECT_SOURCE_DIR}/tests/support/test_costs.txt]==])
if(NOT EXISTS \"\${EXE}\")
  add_test(${exe}_NOT_BUILT ${exe}_NOT_BUILT)
elseif(NOT EXISTS \"\${LIST_FILE}\" OR \"\${EXE}\" IS_NEWER_THAN \"\${LIST_FILE}\"
       OR \"\${CMAKE_CURRENT_LIST_FILE}\" IS_NEWER_THAN \"\${LIST_FILE}\"
       OR \"\${_script}\" IS_NEWER_THAN \"\${LIST_FILE}\"
       OR \"\${COSTS}\" IS_NEWER_THAN \"\${LIST_FILE}\")
  set(PREFIX [==[${folder}]==])
  set(FILTER [==[${ARG_ELSEWHERE}]==])
  set(WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
  set(DEFAULT ${default_limit})
  set(TIMEOUTS [==[${timeouts}]==])
  set(ENVIRONMENT [==[BREVANTO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/data]==])
  set(DISCOVERY ${discovery_limit})
  set(PART 12)
  set(COST_COLUMN ${cost_column})
  include(\"\${_script}\")
  brevanto_list_suites()
endif()
if(EXISTS \"\${LIST_FILE}\")
  include(\"\${LIST_FILE}\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
