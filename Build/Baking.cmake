# Bakes the text sources under Content/ into the standard formats that the engine loads, into
# share/axlebreak/Baked/ under the same paths: model recipes into GLB, procedural textures, SVG and icons of models
# into PNG, sound recipes into WAV. Each output has a command of its own that depends on its source and on the baker,
# so a build bakes again only what changed. The content target, which every program waits for, waits for them all.

# The files that an icon recipe draws from besides itself: the model it names and the recipes it extends, with theirs.
function(_axle_icon_inputs content recipe out)
    set(inputs)
    set(next ${recipe})
    foreach(depth RANGE 4)
        if(NOT EXISTS ${next})
            break()
        endif()
        list(APPEND inputs ${next})
        # Read here, so a changed "model" or "extends" configures again.
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${next})
        file(READ ${next} text)
        if(text MATCHES "\"model\" *: *\"([^\"]+)\"")
            list(APPEND inputs ${content}/${CMAKE_MATCH_1})
        endif()
        if(NOT text MATCHES "\"extends\" *: *\"([^\"]+)\"")
            break()
        endif()
        get_filename_component(folder ${next} DIRECTORY)
        get_filename_component(next ${folder}/${CMAKE_MATCH_1} ABSOLUTE)
    endforeach()
    list(REMOVE_DUPLICATES inputs)
    set(${out} ${inputs} PARENT_SCOPE)
endfunction()

function(axle_bake_content)
    set(content ${PROJECT_SOURCE_DIR}/Content)
    set(baked ${AXLE_SHARE_DIR}/Baked)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${content}
         ${content}/*.model.json ${content}/*.texture.json ${content}/*.svg ${content}/*.icon.json)
    # An icon recipe whose name begins with "_" is only there to be extended.
    list(FILTER sources EXCLUDE REGEX "(^|/)_[^/]*\\.icon\\.json$")
    set(outputs)
    foreach(source ${sources})
        string(REGEX REPLACE "\\.model\\.json$" ".glb" output ${source})
        string(REGEX REPLACE "\\.(texture\\.json|svg|icon\\.json)$" ".png" output ${output})
        set(inputs ${content}/${source})
        if(source MATCHES "\\.icon\\.json$")
            _axle_icon_inputs(${content} ${content}/${source} inputs)
        endif()
        # An SVG's side file gives the size to draw it at.
        if(EXISTS ${content}/${source}.json)
            list(APPEND inputs ${content}/${source}.json)
        endif()
        add_custom_command(
            OUTPUT ${baked}/${output}
            COMMAND axlebreak-bake Content/${source} ${baked}/${output}
            DEPENDS ${inputs} axlebreak-bake
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            COMMENT "Baking ${source}"
            VERBATIM)
        list(APPEND outputs ${baked}/${output})
    endforeach()

    # A truck keeps its engine's recipes in its own folder.
    file(GLOB sounds CONFIGURE_DEPENDS RELATIVE ${content} ${content}/Sounds/*.sound.json ${content}/Music/*.sound.json
         ${content}/Trucks/*/*.sound.json)
    foreach(source ${sounds})
        string(REGEX REPLACE "\\.sound\\.json$" ".wav" output ${source})
        get_filename_component(folder ${output} DIRECTORY)
        add_custom_command(
            OUTPUT ${baked}/${output}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${baked}/${folder}
            COMMAND axlebreak-soundbake --out ${baked}/${folder} Content/${source}
            DEPENDS ${content}/${source} axlebreak-soundbake
            WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
            COMMENT "Baking ${source}"
            VERBATIM)
        list(APPEND outputs ${baked}/${output})
    endforeach()

    add_custom_target(baked-content DEPENDS ${outputs})
    add_dependencies(content baked-content)
endfunction()

axle_bake_content()
