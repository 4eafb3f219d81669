# The demo game's data root, assembled in the program folder: data/ in the source tree is the image of that root.
# Every checked-in file is copied to the same place beside the program (again when it changes); every generated file
# is written there by its tool from the recipe that sits in data/ where the file goes:
#   <name>.meshes.xml    tools/meshwriter: the model files the recipe's File elements name
#   <name>.pictures.xml  tools/picturewriter: the TGA and JPEG pictures its Picture elements name
#   <name>.fonts.xml     tools/fontatlas: "<Name>.tga" and "<Name>.xml" for each of its Font elements
#   <name>.audio.xml     tools/soundwriter: the Ogg Vorbis sounds its Sound elements name
#   <name>.clips.xml     tools/clipwriter: the Ogg Theora clips its Clip elements name
# Recipes and README.md files are not copied. Nothing is ever written under data/. A generator writes each file to a
# temporary name and renames it, so a failed step leaves no half file; a failing recipe stops the build with the
# tool's message naming it. The outputs of a recipe are read from it here, so CMake runs again when a recipe changes.

set(QOR_DEMO_DATA_SOURCE ${PROJECT_SOURCE_DIR}/data)
# The program folder is the data root.
set(QOR_DATA_ROOT ${CMAKE_BINARY_DIR})
set_target_properties(Karvath_Solmarin PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QOR_DATA_ROOT})

find_path(QOR_DEJAVU_DIR DejaVuSans.ttf PATHS /usr/share/fonts/truetype/dejavu NO_DEFAULT_PATH REQUIRED)

# The names a recipe writes: the values of `attribute` in its `element` elements, each once with every one of
# `suffixes` appended (as they are when `suffixes` is empty).
function(qor_recipe_outputs recipe element attribute suffixes result)
    file(READ ${recipe} text)
    # Comments may show examples; they are not recipes.
    string(REGEX REPLACE "<!--([^-]|-[^-])*-->" "" text "${text}")
    string(REGEX MATCHALL "<${element}[ \t\r\n]([^>]*[ \t\r\n])?${attribute}=\"[^\"]*\"" tags "${text}")
    set(names "")
    foreach(tag IN LISTS tags)
        string(REGEX REPLACE ".*[ \t\r\n]${attribute}=\"([^\"]*)\"$" "\\1" name "${tag}")
        if(suffixes)
            foreach(suffix IN LISTS suffixes)
                list(APPEND names "${name}${suffix}")
            endforeach()
        else()
            list(APPEND names "${name}")
        endif()
    endforeach()
    set(${result} ${names} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE qor_data_files RELATIVE ${QOR_DEMO_DATA_SOURCE} CONFIGURE_DEPENDS ${QOR_DEMO_DATA_SOURCE}/*)
list(SORT qor_data_files)
set(qor_data_outputs "")
set(qor_copied_files "")
foreach(rel IN LISTS qor_data_files)
    set(source ${QOR_DEMO_DATA_SOURCE}/${rel})
    get_filename_component(name ${rel} NAME)
    get_filename_component(rel_dir ${rel} DIRECTORY)
    set(out_dir ${QOR_DATA_ROOT}/${rel_dir})
    set(tool "")
    if(name MATCHES "\\.meshes\\.xml$")
        qor_recipe_outputs(${source} File Name "" outputs)
        set(tool meshwriter)
        set(args ${source} ${out_dir})
    elseif(name MATCHES "\\.pictures\\.xml$")
        qor_recipe_outputs(${source} Picture Name "" outputs)
        set(tool picturewriter)
        set(args ${source} ${out_dir} ${QOR_DEJAVU_DIR})
    elseif(name MATCHES "\\.fonts\\.xml$")
        qor_recipe_outputs(${source} Font Name ".tga;.xml" outputs)
        set(tool fontatlas)
        set(args ${source} ${out_dir} ${QOR_DEJAVU_DIR})
    elseif(name MATCHES "\\.audio\\.xml$")
        qor_recipe_outputs(${source} Sound Name "" outputs)
        set(tool soundwriter)
        set(args ${source} ${out_dir})
    elseif(name MATCHES "\\.clips\\.xml$")
        qor_recipe_outputs(${source} Clip Name "" outputs)
        set(tool clipwriter)
        set(args ${source} ${out_dir} ${QOR_DEJAVU_DIR})
    elseif(name STREQUAL "README.md")
        continue()
    else()
        list(APPEND qor_copied_files ${rel})
        continue()
    endif()
    if(NOT outputs)
        message(FATAL_ERROR "data/${rel}: the recipe names no file to write")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    list(TRANSFORM outputs PREPEND ${out_dir}/)
    add_custom_command(OUTPUT ${outputs}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
                       COMMAND ${tool} ${args}
                       DEPENDS ${tool} ${source}
                       COMMENT "Generating the files of data/${rel}" VERBATIM)
    list(APPEND qor_data_outputs ${outputs})
endforeach()

# What an earlier configuration wrote beside the program and the demo no longer gives (a recipe's entry or a
# checked-in file gone) is removed, so the data root holds the current demo only: a stale picture in data/ would be
# found before the language folder's picture of the same name.
set(qor_data_record ${CMAKE_BINARY_DIR}/demo-data-outputs.txt)
set(qor_data_now ${qor_data_outputs})
foreach(rel IN LISTS qor_copied_files)
    list(APPEND qor_data_now ${QOR_DATA_ROOT}/${rel})
endforeach()
if(EXISTS ${qor_data_record})
    file(STRINGS ${qor_data_record} qor_data_before)
    list(REMOVE_ITEM qor_data_before ${qor_data_now})
    foreach(stale IN LISTS qor_data_before)
        if(EXISTS ${stale})
            message(STATUS "Demo data: removing ${stale}, no longer part of the demo")
            file(REMOVE ${stale})
        endif()
    endforeach()
endif()
list(JOIN qor_data_now "\n" qor_data_now_text)
file(WRITE ${qor_data_record} "${qor_data_now_text}\n")

# The copies: one script over the list of checked-in files, run at every build (it copies only what is missing or
# older than its source, in well under a second).
list(JOIN qor_copied_files "\n" qor_copied_text)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/demo-data-files.txt CONTENT "${qor_copied_text}\n" @ONLY)
add_custom_target(qor_demo_data_copies
                  COMMAND ${CMAKE_COMMAND} -DSRC=${QOR_DEMO_DATA_SOURCE} -DDST=${QOR_DATA_ROOT}
                          -DLIST=${CMAKE_BINARY_DIR}/demo-data-files.txt
                          -P ${PROJECT_SOURCE_DIR}/cmake/CopyDemoData.cmake
                  VERBATIM)
add_custom_target(qor_demo_data DEPENDS ${qor_data_outputs})
add_dependencies(qor_demo_data qor_demo_data_copies)
add_dependencies(Karvath_Solmarin qor_demo_data)
