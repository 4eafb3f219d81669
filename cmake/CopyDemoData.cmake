# Copies the checked-in files of the demo data (one relative name a line in LIST) from SRC to DST where the copy is
# missing or older than its source, each through a temporary name renamed into place. One process for all of them,
# run at every build, so that a copy removed or changed by hand beside the program comes back.
file(STRINGS ${LIST} files)
set(copied 0)
foreach(rel IN LISTS files)
    set(src ${SRC}/${rel})
    set(dst ${DST}/${rel})
    if(NOT EXISTS ${dst} OR ${src} IS_NEWER_THAN ${dst})
        get_filename_component(dir ${dst} DIRECTORY)
        file(MAKE_DIRECTORY ${dir})
        file(COPY_FILE ${src} ${dst}.tmp)
        file(RENAME ${dst}.tmp ${dst})
        math(EXPR copied "${copied} + 1")
    endif()
endforeach()
if(copied GREATER 0)
    message(STATUS "Demo data: ${copied} file(s) copied beside the program")
endif()
