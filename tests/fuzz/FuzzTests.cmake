# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzzers with clang beside the test build and runs each over its seed corpus and for a
# few seconds more in ctest. Without clang the tests are skipped, not failed.
set(MEMVARA_FUZZ_SECONDS 5 CACHE STRING "Seconds each fuzzer runs in the test suite")
set(MEMVARA_FUZZERS notes-list notes-config default-note language-file skin-file json-notes xpad-pad
    command-hand-over)
set(fuzz_source ${CMAKE_CURRENT_LIST_DIR})
set(fuzz_binary ${CMAKE_BINARY_DIR}/fuzz)

find_program(MEMVARA_CLANGXX NAMES clang++ clang++-19 clang++-18 clang++-17 clang++-16 clang++-15 clang++-14)

if(MEMVARA_CLANGXX)
    include(ExternalProject)
    set(fuzz_launcher)
    if(MEMVARA_CCACHE)
        set(fuzz_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${MEMVARA_CCACHE})
    endif()
    set(fuzz_products)
    foreach(name IN LISTS MEMVARA_FUZZERS)
        list(APPEND fuzz_products ${fuzz_binary}/fuzz-${name})
    endforeach()
    ExternalProject_Add(fuzzers
        SOURCE_DIR ${fuzz_source}
        BINARY_DIR ${fuzz_binary}
        CMAKE_ARGS -DCMAKE_CXX_COMPILER=${MEMVARA_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
                   ${fuzz_launcher}
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${fuzz_products})
endif()

foreach(name IN LISTS MEMVARA_FUZZERS)
    if(MEMVARA_CLANGXX)
        add_test(NAME fuzz.${name}
                 COMMAND ${fuzz_source}/run-fuzzer.sh ${fuzz_binary}/fuzz-${name} ${fuzz_source}/corpus/${name}
                         ${CMAKE_BINARY_DIR}/fuzz-runs/${name} ${MEMVARA_FUZZ_SECONDS})
    else()
        add_test(NAME fuzz.${name} COMMAND sh -c "echo 'clang++ not found: fuzzers not built'; exit 77")
        set_tests_properties(fuzz.${name} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endforeach()
