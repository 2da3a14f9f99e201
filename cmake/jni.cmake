# The JVM test of the phone's host bridge (src/host/jni), when a JDK is found: the bridge and the
# test's native cases as a library the Java test driver loads, the Java sources compiled with
# javac, and the ctests JniBridge (the cases under the JVM's JNI checker, which must stay silent)
# and JniCheckerControl (a deliberate leak of local references, which the checker must report).
# A machine without a JDK builds everything else and skips these.
find_package(JNI QUIET COMPONENTS JVM)
find_package(Java QUIET COMPONENTS Development Runtime)
if(NOT JNI_FOUND OR NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "No JDK found: the JNI bridge and its JVM test are not built")
  return()
endif()

set(ORB_JNI_DIR ${CMAKE_BINARY_DIR}/jni)
file(GLOB ORB_JNI_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/host/jni/*.cpp)
add_library(orbjnitest MODULE ${ORB_JNI_SOURCES} ${ORB_HOST_API_SOURCES}
  ${CMAKE_SOURCE_DIR}/tests/jni/native/jni_bridge_test.cpp)
target_include_directories(orbjnitest PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_include_directories(orbjnitest SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
target_link_libraries(orbjnitest PRIVATE Threads::Threads)
set_target_properties(orbjnitest PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${ORB_JNI_DIR}
  CXX_VISIBILITY_PRESET hidden)

# Under the sanitizers the library keeps them: the JVM runs with GCC's ASan runtime preloaded.
# With another compiler (its runtime is linked statically into executables only) the library is
# built without them.
set(ORB_JNI_PRELOAD "")
if(ORB_SANITIZE)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
      OUTPUT_VARIABLE ORB_JNI_PRELOAD OUTPUT_STRIP_TRAILING_WHITESPACE)
  else()
    target_compile_options(orbjnitest PRIVATE -fno-sanitize=all)
    target_link_options(orbjnitest PRIVATE -fno-sanitize=all)
  endif()
endif()

file(GLOB_RECURSE ORB_JAVA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/android/java/*.java
  ${CMAKE_SOURCE_DIR}/tests/jni/java/*.java)
set(ORB_JAVAC_FLAGS --release 11 -Xlint:all -encoding UTF-8)
if(ORB_WERROR)
  list(APPEND ORB_JAVAC_FLAGS -Werror)
endif()
add_custom_command(OUTPUT ${ORB_JNI_DIR}/classes.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ORB_JNI_DIR}/classes
  COMMAND ${Java_JAVAC_EXECUTABLE} ${ORB_JAVAC_FLAGS} -d ${ORB_JNI_DIR}/classes ${ORB_JAVA_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${ORB_JNI_DIR}/classes.stamp
  DEPENDS ${ORB_JAVA_SOURCES}
  COMMENT "Compiling the Java side of the JNI bridge and its test"
  VERBATIM)
add_custom_target(orbjnitest_classes ALL DEPENDS ${ORB_JNI_DIR}/classes.stamp)

foreach(mode bridge control)
  if(mode STREQUAL "bridge")
    set(name JniBridge)
  else()
    set(name JniCheckerControl)
  endif()
  add_test(NAME ${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/jni/run_jni_test.sh
    ${mode} ${Java_JAVA_EXECUTABLE} ${ORB_JNI_DIR}/classes $<TARGET_FILE_DIR:orbjnitest>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "ORB_JNI_PRELOAD=${ORB_JNI_PRELOAD}")
endforeach()
