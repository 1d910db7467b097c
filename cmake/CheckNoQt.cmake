# SPDX-License-Identifier: GPL-3.0-or-later
# Fails the configure step when a source of a Qt-free library includes a Qt header.
function(memvara_check_no_qt)
    foreach(src IN LISTS ARGN)
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${src} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|qt)")
        if(hits)
            message(FATAL_ERROR "${src} includes a Qt header; core must stay Qt-free: ${hits}")
        endif()
    endforeach()
endfunction()
