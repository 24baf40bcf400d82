# Installs the built library into a folder of the build tree, builds the embedding example on
# its own against that package, and runs it (see RunEmbedApp.cmake).
# Usage: cmake -DBUILD=BUILD_FOLDER -DSOURCE=CHECKOUT -DGENERATOR=G -DCXX=COMPILER
#              -DBUILD_TYPE=TYPE [-DLAUNCHER=COMPILER_LAUNCHER] -P TestInstalledPackage.cmake
foreach(name BUILD SOURCE GENERATOR CXX BUILD_TYPE)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "TestInstalledPackage: ${name} is not set")
  endif()
endforeach()

set(root "${BUILD}/embed-installed")
set(prefix "${root}/prefix")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "TestInstalledPackage: '${command}' failed:\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE "${root}")
run("${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}")

# The tools' parts stay out of the package.
file(GLOB_RECURSE tools_parts "${prefix}/*engine_testing*" "${prefix}/*libplay*" "${prefix}/include/engine/testing/*"
     "${prefix}/include/play/*" "${prefix}/include/host/*")
if(tools_parts)
  message(FATAL_ERROR "TestInstalledPackage: installed what only the tools use: ${tools_parts}")
endif()

set(launcher)
if(LAUNCHER)
  set(launcher "-DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER}")
endif()
# Only the prefix is searched, so the example finds this package and no other.
run("${CMAKE_COMMAND}" -S "${SOURCE}/examples/embed" -B "${root}/app" -G "${GENERATOR}"
    "-DCMAKE_CXX_COMPILER=${CXX}" "-DCMAKE_BUILD_TYPE=${BUILD_TYPE}" "-DCMAKE_PREFIX_PATH=${prefix}"
    -DCMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF ${launcher})
run("${CMAKE_COMMAND}" --build "${root}/app")

execute_process(COMMAND "${CMAKE_COMMAND}" "-DAPP=${root}/app/cake_embed" "-DWORK=${root}/writable" -P
                        "${CMAKE_CURRENT_LIST_DIR}/RunEmbedApp.cmake" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "TestInstalledPackage: the example built against the package failed")
endif()
