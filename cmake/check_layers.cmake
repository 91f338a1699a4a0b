# The layers of the code, and a check that every #include goes the right way. Run as a step of
# every build (cmake -DSRC=<the src folder> -P check_layers.cmake): a wrong-way include stops
# the build and names the file, the line and the rule. CONTRIBUTING.md explains the layers.
#
# Logic (<subsystem>/core) is layered, lowest first:
# (subsystems of one layer are joined by "|").
set(core_layers
    "variants|lang"        # the variant table; the text table
    "shell"                # program state, project store, files, XML, grid helpers
    "params|opcua|mqtt"    # the editors' logic, side by side
    "image"                # the image compiler reads what the editors write
    "update")              # the update hands the images to the device
# A core file includes core headers of its own layer or below, never a window (ui/). A window
# (<subsystem>/ui) sits on the layer of its subsystem, at least on the shell's, and may use
# the logic up to there, its own subsystem's windows and the shared widget kit (shell/ui).
# The programs (app, cli, tools) sit on top and may use everything.
#
# Files of shell/core that every layer may use (conversions, XML, atomic files, messages,
# operations, platform interfaces):
set(base_files Convert Atomic_File File_Lock Message Operation Platform Row_File Text_Helpers Xml Xml_Tree)
# Exceptions, each to be removed (none today): "<including file>|<included header>".
set(exceptions)

function(layer_of subsystem out)
    set(i 0)
    foreach(layer IN LISTS core_layers)
        string(REPLACE "|" ";" members "${layer}")
        list(FIND members "${subsystem}" found)
        if(NOT found EQUAL -1)
            set(${out} ${i} PARENT_SCOPE)
            return()
        endif()
        math(EXPR i "${i} + 1")
    endforeach()
    set(${out} -1 PARENT_SCOPE)
endfunction()

cmake_minimum_required(VERSION 3.25)
if(NOT SRC)
    message(FATAL_ERROR "check_layers: give -DSRC=<src folder>")
endif()
get_filename_component(SRC "${SRC}" ABSOLUTE)
file(GLOB files RELATIVE ${SRC} ${SRC}/*/core/*.cpp ${SRC}/*/core/*.h ${SRC}/*/ui/*.cpp ${SRC}/*/ui/*.h)
layer_of(shell shell_layer)
set(problems "")
foreach(file IN LISTS files)
    string(REGEX MATCH "^([a-z_]+)/(core|ui)/" _ "${file}")
    set(subsystem ${CMAKE_MATCH_1})
    set(tier ${CMAKE_MATCH_2})
    layer_of(${subsystem} own)
    if(own EQUAL -1)
        list(APPEND problems "${file}: the folder ${subsystem}/ has no layer in cmake/check_layers.cmake")
        continue()
    endif()
    if(tier STREQUAL "ui" AND own LESS shell_layer)
        set(own ${shell_layer})
    endif()
    file(STRINGS ${SRC}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z_]+/(core|ui)/")
    foreach(line IN LISTS includes)
        string(REGEX MATCH "\"(([a-z_]+)/(core|ui)/([A-Za-z0-9_]+)\\.h)\"" _ "${line}")
        set(header ${CMAKE_MATCH_1})
        set(to ${CMAKE_MATCH_2})
        set(to_tier ${CMAKE_MATCH_3})
        set(stem ${CMAKE_MATCH_4})
        if("${file}|${header}" IN_LIST exceptions OR "${file}|*" IN_LIST exceptions)
            continue()
        endif()
        if(to_tier STREQUAL "ui")
            if(tier STREQUAL "core")
                list(APPEND problems "${file}: logic includes the window header ${header}")
            elseif(NOT to STREQUAL subsystem AND NOT to STREQUAL "shell")
                list(APPEND problems "${file}: a window includes another subsystem's window ${header}")
            endif()
            continue()
        endif()
        if(to STREQUAL "shell" AND stem IN_LIST base_files)
            continue()
        endif()
        layer_of(${to} theirs)
        if(theirs GREATER own)
            list(APPEND problems "${file}: includes ${header} from a layer above its own")
        endif()
    endforeach()
endforeach()
if(problems)
    list(JOIN problems "\n  " text)
    message(FATAL_ERROR "Includes against the layers (see CONTRIBUTING.md, \"Layers\"):\n  ${text}")
endif()
