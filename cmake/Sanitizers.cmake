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
    # -O1 and line tables only keep the checked build quick to compile and link, and still
    # quick enough to run with reports that name the file and line.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -O1
                        $<IF:$<CXX_COMPILER_ID:Clang>,-gline-tables-only,-g1>)
    add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
if(VARNOLT_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# The checked build compiles everything a second time on CI's few cores: precompiled Qt,
# standard and test headers make that about twice as fast. (Not in the everyday build, where
# ccache does better without them.)
function(varnolt_checked_build_headers target)
    if(NOT (VARNOLT_SANITIZE OR VARNOLT_FUZZ))
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <QObject> <QString> <QStringList> <QList> <QByteArray> <QHash> <QVariant>
        <QAbstractItemModel> <QFile> <QDir> <algorithm> <functional> <memory> <optional>
        <vector>)
    if(target MATCHES "gui" OR target STREQUAL "varnolt")
        target_precompile_headers(${target} PRIVATE <QWidget> <QDialog> <QLabel> <QPushButton>
                                  <QAction> <QMenu>)
    endif()
    if(target MATCHES "_tests$|test_support$")
        target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <QTest> <QSignalSpy>)
    endif()
endfunction()
