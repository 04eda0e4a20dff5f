# Lists the tests of one GoogleTest program for ctest, one ctest test per
# GoogleTest suite: the program starts once for all tests of a suite, not
# once per test (under the sanitizers a start alone takes a second of
# processor time). Every test keeps its own time limit, which the program
# enforces itself (tests/support/TestTimeLimit.h): ctest hands it the limits
# in BREVANTO_TEST_TIME_LIMITS, the limit of the suite's tests that have
# none of their own first, then Suite.Test=seconds for each test that has.
# The suite's ctest limit is the sum of its tests' limits, one default limit
# on top for the program's start and end; a test that hangs is stopped by
# the program within its own limit, under its name.
#
# Run by ctest (the include file brevanto_test_folder writes) when the
# program is newer than the list. Variables:
#   EXE          the test program
#   LIST_FILE    the ctest script to write
#   PREFIX       the ctest name of a suite is PREFIX.Suite
#   FILTER       a --gtest_filter list of tests left out (may be empty)
#   WORKING_DIR  the tests' working folder
#   DEFAULT      the limit, in seconds, of a test with none of its own
#   TIMEOUTS     regular expression, seconds, ...: the first expression that
#                matches a test's full name (Suite.Test) gives its limit
#   ENVIRONMENT  further environment of every suite (a list)
#   DISCOVERY    seconds the listing may take
#   PART         the most tests one ctest test runs
#   COSTS        the measured times of the suites (tests/support/test_costs.txt)
#   COST_COLUMN  which of them count here: 1 under the sanitizers, 2 plain

function(brevanto_list_suites)
  set(list_args --gtest_list_tests)
  if(FILTER)
    list(APPEND list_args "--gtest_filter=-${FILTER}")
  endif()
  execute_process(COMMAND "${EXE}" ${list_args}
    WORKING_DIRECTORY "${WORKING_DIR}"
    TIMEOUT ${DISCOVERY}
    OUTPUT_VARIABLE output
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${EXE} failed (${result}):\n${output}\n${errors}")
  endif()

  string(REPLACE ";" "\\;" output "${output}")
  string(REPLACE "\n" ";" lines "${output}")
  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      list(APPEND suites "${suite}")
      string(MAKE_C_IDENTIFIER "${suite}" key)
      set(tests_${key} "")
    elseif(suite AND line MATCHES "^  ([^ #]+)")
      list(APPEND tests_${key} "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  # ctest starts the tests that cost most first. A suite's cost is the
  # seconds it took when last measured; one not measured yet costs a second
  # a test. (ctest's own record of the times of earlier runs counts only for
  # tests without a cost, and a clean build folder has none.)
  set(measured "")
  if(COSTS AND EXISTS "${COSTS}")
    file(STRINGS "${COSTS}" measured REGEX "^${PREFIX}\\.")
  endif()
  foreach(line IN LISTS measured)
    string(REPLACE " " ";" cells "${line}")
    list(GET cells 0 name)
    list(GET cells ${COST_COLUMN} seconds)
    if(seconds MATCHES "^[0-9.]+$")
      string(MAKE_C_IDENTIFIER "${name}" key)
      set(cost_${key} ${seconds})
    endif()
  endforeach()

  set(script "set(${PREFIX}_SUITES \"\")\n")
  foreach(suite IN LISTS suites)
    string(MAKE_C_IDENTIFIER "${suite}" key)
    # A suite of many tests runs in parts of at most PART tests, so that no
    # one program runs far longer than the others while the other cores
    # have nothing left (a part is named Suite:k).
    list(LENGTH tests_${key} count)
    math(EXPR parts "(${count} + ${PART} - 1) / ${PART}")
    set(part 0)
    set(remaining ${tests_${key}})
    while(remaining OR part EQUAL 0)
      math(EXPR part "${part} + 1")
      set(tests "")
      foreach(i RANGE 1 ${PART})
        if(NOT remaining)
          break()
        endif()
        list(POP_FRONT remaining test)
        list(APPEND tests "${test}")
      endforeach()
      set(limits "")
      set(sum ${DEFAULT})
      set(names "")
      foreach(test IN LISTS tests)
        set(limit ${DEFAULT})
        set(pairs ${TIMEOUTS})
        while(pairs)
          list(POP_FRONT pairs regex seconds)
          if("${suite}.${test}" MATCHES "${regex}")
            set(limit ${seconds})
            break()
          endif()
        endwhile()
        math(EXPR sum "${sum} + ${limit}")
        list(APPEND names "${suite}.${test}")
        if(NOT limit EQUAL DEFAULT)
          list(APPEND limits "${suite}.${test}=${limit}")
        endif()
      endforeach()
      list(JOIN limits "," limits)
      if(limits)
        set(limits ",${limits}")
      endif()
      list(LENGTH tests n)
      if(parts GREATER 1)
        list(JOIN names ":" filter)
        set(name "${PREFIX}.${suite}:${part}")
      else()
        set(filter "${suite}.*")
        set(name "${PREFIX}.${suite}")
      endif()
      if(FILTER)
        string(APPEND filter "-${FILTER}")
      endif()
      string(MAKE_C_IDENTIFIER "${name}" key)
      if(DEFINED cost_${key})
        set(cost ${cost_${key}})
      else()
        set(cost ${n})
      endif()
      set(env ${ENVIRONMENT} "BREVANTO_TEST_TIME_LIMITS=${DEFAULT}${limits}")
      string(APPEND script
        "add_test([==[${name}]==] [==[${EXE}]==] [==[--gtest_filter=${filter}]==]"
        " --gtest_also_run_disabled_tests)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIR}]==]"
        " TIMEOUT ${sum} COST ${cost} ENVIRONMENT [==[${env}]==])\n"
        "list(APPEND ${PREFIX}_SUITES [==[${name}]==])\n")
    endwhile()
  endforeach()
  file(WRITE "${LIST_FILE}" "${script}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  brevanto_list_suites()
endif()
