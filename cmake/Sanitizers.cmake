# Checked builds. VARNOLT_SANITIZE builds every target with AddressSanitizer and
# UndefinedBehaviorSanitizer; any report stops the program, so a test that triggers one fails.
# VARNOLT_FUZZ (clang only) adds libFuzzer's coverage to every target and builds the fuzz
# targets in fuzz/.
option(VARNOLT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(VARNOLT_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(VARNOLT_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VARNOLT_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
endif()

if(VARNOLT_SANITIZE OR VARNOLT_FUZZ)
    # -O1 keeps the checked build quick to compile and still quick enough to run.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -O1)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VARNOLT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
