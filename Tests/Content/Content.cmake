# The shipped content: check-content must find no problem, and the autopilot must race every stage as Drives.txt
# says, with a truck and upgrade level that a player can own by the time the stage opens.
add_test(NAME Content.Check COMMAND axlebreak-dev --set audio.device=none check-content --data-dir ${PROJECT_BINARY_DIR}/content/Check)
set_tests_properties(Content.Check PROPERTIES LABELS Content TIMEOUT 120)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/Drives.txt drives REGEX "^[^#]")
foreach(drive ${drives})
    string(REGEX REPLACE " +" ";" fields "${drive}")
    list(GET fields 0 stage)
    list(GET fields 1 truck)
    list(GET fields 2 level)
    list(GET fields 3 outcome)
    set(name Content.Drive.${stage}.${truck}.${level})
    set(extra "")
    if(outcome STREQUAL "fails-gas-only")
        set(name Content.GasOnly.${stage})
        set(extra "--gas-only")
        set(wanted "\"finished\":false")
    elseif(outcome STREQUAL "finishes")
        set(wanted "\"finished\":true")
    else()
        message(FATAL_ERROR "Tests/Content/Drives.txt: ${drive}: the outcome is \"finishes\" or \"fails-gas-only\"")
    endif()
    # Each race on a data folder of its own and fresh, as a new player's: the ghosts it meets depend on the runs
    # before it.
    set(data ${PROJECT_BINARY_DIR}/content/${name})
    add_test(NAME ${name}
             COMMAND sh -c "rm -rf '${data}' && '$<TARGET_FILE:axlebreak-dev>' --set audio.device=none drive --data-dir '${data}' --stage ${stage} --truck ${truck} --level ${level} ${extra} | tee /dev/stderr | grep -q '${wanted}'")
    set_tests_properties(${name} PROPERTIES LABELS Content TIMEOUT 300)
endforeach()

# The economy's main figures, from the tables and a new player's first race (see Economy.cmake).
add_test(NAME Content.Economy
         COMMAND ${CMAKE_COMMAND} -DDEV=$<TARGET_FILE:axlebreak-dev> -DDATA=${PROJECT_BINARY_DIR}/content/Economy
                 -DCONTENT=${PROJECT_SOURCE_DIR}/Content -P ${CMAKE_CURRENT_LIST_DIR}/Economy.cmake)
set_tests_properties(Content.Economy PROPERTIES LABELS Content TIMEOUT 300)
