# Runs each generator of the demo data on a recipe that breaks halfway (its first file is good, its second is not):
# the command fails, its message names the recipe, and the output folder holds no temporary file and nothing of the
# broken file (the good one may be there, whole).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out)

file(WRITE ${WORK}/broken.meshes.xml [=[<Meshes><File Name="good.qorm" Type="qorm"><Model Name="m">
<Points>0 0 0 1 0 0 0 0 1</Points><Triangles>0 1 2</Triangles><SubMesh Triangles="1"/></Model></File>
<File Name="bad.qorm" Type="qorm"><Model Name="m"><Points>0 0 0</Points><Triangles>0 1 2</Triangles></Model></File>
</Meshes>]=])
file(WRITE ${WORK}/broken.pictures.xml [=[<Pictures><Picture Name="good.tga" Width="4" Height="4"><Fill Colour="#102030"/>
</Picture><Picture Name="bad.tga" Width="4" Height="4"><Blur/></Picture></Pictures>]=])
file(WRITE ${WORK}/broken.fonts.xml [=[<Fonts><Font Name="good" File="DejaVuSans.ttf" Size="12" Ascii="1"/>
<Font Name="bad" File="DejaVuSans.ttf" Size="12" Chars="&#x4E00;"/></Fonts>]=])
file(WRITE ${WORK}/broken.audio.xml [=[<Sounds><Sound Name="good.ogg" Seconds="0.1"><Tone Frequency="440"/></Sound>
<Sound Name="bad.ogg" Seconds="0.1"><Tone/></Sound></Sounds>]=])
file(WRITE ${WORK}/broken.clips.xml [=[<Clips><Clip Name="good.ogv" Width="16" Height="16"><Shot Frames="2"/></Clip>
<Clip Name="bad.ogv" Width="16" Height="16"><Shot Frames="2"><Blur/></Shot></Clip></Clips>]=])

foreach(tool meshes:${MESHWRITER} pictures:${PICTUREWRITER} fonts:${FONTATLAS} audio:${SOUNDWRITER}
             clips:${CLIPWRITER})
    string(REPLACE ":" ";" pair ${tool})
    list(GET pair 0 kind)
    list(GET pair 1 program)
    set(recipe ${WORK}/broken.${kind}.xml)
    set(args ${recipe} ${WORK}/out)
    if(NOT kind STREQUAL "meshes" AND NOT kind STREQUAL "audio")
        list(APPEND args ${FONTS})
    endif()
    execute_process(COMMAND ${program} ${args} RESULT_VARIABLE result ERROR_VARIABLE message)
    if(result EQUAL 0)
        message(FATAL_ERROR "${kind}: a broken recipe was accepted")
    endif()
    string(FIND "${message}" "${recipe}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${kind}: the message does not name the recipe: ${message}")
    endif()
    message(STATUS "${kind}: ${message}")
endforeach()

file(GLOB left RELATIVE ${WORK}/out ${WORK}/out/*)
foreach(name IN LISTS left)
    if(NOT name MATCHES "^good\\.(qorm|tga|xml|ogg|ogv)$")
        message(FATAL_ERROR "the output folder holds \"${name}\" after the failures")
    endif()
endforeach()
