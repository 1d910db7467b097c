# SPDX-License-Identifier: GPL-3.0-or-later
# ccache in front of the compiler when it is installed. Sources built with a precompiled header are
# cached only with the sloppiness ccache's manual asks for: the precompiled header hides __DATE__,
# __TIME__ and #defines from ccache, and it is made in the same build just before its users.
find_program(MEMVARA_CCACHE ccache)
if(MEMVARA_CCACHE AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$"))
    set(CMAKE_CXX_COMPILER_LAUNCHER env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${MEMVARA_CCACHE})
endif()
