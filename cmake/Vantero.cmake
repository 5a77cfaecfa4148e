# Test-only packages (tools/install-deps.sh --tests) never stop the program's build: a test that
# needs a missing one is left out with a note. tools/test.sh sets VANTERO_REQUIRE_TEST_PACKAGES so
# that a test run cannot pass by leaving tests out.
option(VANTERO_REQUIRE_TEST_PACKAGES "Fail to configure when a test-only package is missing" OFF)

# vantero_find_test_package(<package> <what, for the note> <tests left out without it>)
macro(vantero_find_test_package package what tests)
    find_package(${package} QUIET)
    if(NOT ${package}_FOUND)
        if(VANTERO_REQUIRE_TEST_PACKAGES)
            message(FATAL_ERROR "${what} is missing: run tools/install-deps.sh --tests")
        endif()
        message(STATUS "${what} is missing: ${tests} left out (tools/install-deps.sh --tests)")
    endif()
endmacro()

# vantero_add_test(<name> SOURCES <files...> LIBS <targets...>)
# One Qt Test executable per class under test, registered with CTest. Widget tests
# need no display: every test runs on the offscreen platform.
function(vantero_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        VANTERO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
        TIMEOUT 300)
endfunction()
