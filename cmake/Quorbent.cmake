# Build helpers shared by every folder.

# The system's sources are UTF-8; every narrow literal becomes code page 949 bytes, as the
# system counts them.
function(quorbent_system_charset target)
  target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP949)
endfunction()

# quorbent_add_test(NAME [OWN_MAIN] SOURCES... LIBS...): one GoogleTest executable, discovered by CTest.
# Test sources use the system's code page too, so that a literal in a test means the same bytes
# as the same literal in the system.
function(quorbent_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quorbent_test_support GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  quorbent_system_charset(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "QUORBENT_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
endfunction()

# quorbent_library(NAME [SYSTEM] [QT] DIRS dir... DEPS lib...): a static library of every .cpp in
# the given folders (an interface library while they hold none yet). SYSTEM compiles with the
# system's code page; QT links Qt 6 (only platform/native may).
function(quorbent_library name)
  cmake_parse_arguments(L "SYSTEM;QT" "" "DIRS;DEPS" ${ARGN})
  if(NOT L_DIRS)
    set(L_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(sources)
  foreach(dir ${L_DIRS})
    file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
    if(L_SYSTEM)
      quorbent_system_charset(${name})
    endif()
    if(L_QT)
      find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)
      target_link_libraries(${name} PRIVATE Qt6::Widgets Qt6::PrintSupport)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(quorbent_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
