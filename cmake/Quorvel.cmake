# Shared CMake helpers.

# quorvel_add_test(<name> SOURCES ... [LIBS ...] [LABELS db|gui|...] [TIMEOUT s])
# One GoogleTest (or Qt Test) executable run by CTest. Tests labelled "db" get the
# project's test database server (a CTest fixture) and its socket in the environment;
# tests labelled "gui" run on Qt's offscreen platform.
function(quorvel_add_test name)
  cmake_parse_arguments(T "QTEST" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  if(T_QTEST)
    target_link_libraries(${name} PRIVATE ${T_LIBS})
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  endif()
  target_compile_definitions(${name} PRIVATE
    QUORVEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUORVEL_STAGE_DIR="${QUORVEL_STAGE_DIR}"
    QUORVEL_TEST_TMP="${CMAKE_BINARY_DIR}/tests/tmp")
  add_test(NAME ${name} COMMAND ${name})
  set(env "QUORVEL_TEST_DB_SOCKET=${QUORVEL_TEST_DB_SOCKET}")
  if("gui" IN_LIST T_LABELS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" LABELS "${T_LABELS}")
  if("db" IN_LIST T_LABELS)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED quorvel_db RESOURCE_LOCK "")
  endif()
  if(T_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  else()
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# Adds every immediate subfolder that holds a CMakeLists.txt.
function(quorvel_add_subdirectories)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# quorvel_library_layout(<target> <library>)
# The layout every library has: its public headers in include/<library>/, the one folder it
# exposes; its sources and private headers in src/. The public headers join the sources, as moc
# finds a Q_OBJECT header only there or beside its source.
function(quorvel_library_layout target library)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/include/${library}/*.h)
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target}
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
endfunction()
