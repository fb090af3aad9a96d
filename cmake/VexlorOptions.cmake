# Compiler settings shared by every target of the project.
set(CMAKE_CXX_FLAGS_RELEASE "-O3 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O3 -DNDEBUG")

add_library(vx_options INTERFACE)
target_compile_options(vx_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 at -O3 reports impossible overlaps inside std::string concatenation (GCC bug 105329).
  target_compile_options(vx_options INTERFACE -Wno-restrict)
endif()
if(VX_WERROR)
  target_compile_options(vx_options INTERFACE -Werror)
endif()
if(VX_SANITIZE)
  target_compile_options(vx_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                              -fno-sanitize-recover=undefined -O1)
  target_link_options(vx_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(vx_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# vx_layer(<name> <folder> [DEPS ...] [EXCLUDE <regex>]): one static library per layer,
# made of every source file below the folder.
function(vx_layer name folder)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A layer that has no code yet still links, so that its users need not change later.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vx_options ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC vx_options ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# vx_test(<name> <folder> DEPS ...): one GoogleTest binary per tested layer.
function(vx_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test binary takes the leak checker's suppressions for the libraries
  # we cannot fix.
  add_executable(${name} ${sources} ${PROJECT_SOURCE_DIR}/tests/support/LeakSuppressions.cpp)
  target_link_libraries(${name} PRIVATE vx_options ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE VX_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
                                             VX_TEST_OUTPUT_DIR="${PROJECT_BINARY_DIR}/test-output")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "VX_HEADLESS=1")
endfunction()
