# The shipped content: check-content must find no problem, and the autopilot must race every stage with every truck
# as Drives.txt says.
add_test(NAME Content.Check COMMAND axlebreak-dev --set audio.device=none check-content --data-dir ${PROJECT_BINARY_DIR}/content/Check)
set_tests_properties(Content.Check PROPERTIES LABELS Content TIMEOUT 120)

# Every stage with every truck at the levels of Drives.txt, each race a test of its own so that ctest spreads them
# over the cores; each writes its result line into the matrix folder, and Content.DriveMatrix then holds the whole
# to the rules that Drives.txt lists.
function(content_json out file)
    file(READ ${file} text)
    # The content's files allow whole-line comments, which JSON does not.
    string(REGEX REPLACE "(^|\n)[ \t]*//[^\n]*" "\\1" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
endfunction()

set(content ${PROJECT_SOURCE_DIR}/Content)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/Drives.txt)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/Drives.txt settings REGEX "^[a-z]")
foreach(setting ${settings})
    string(REGEX REPLACE " +" ";" fields "${setting}")
    list(POP_FRONT fields key)
    set(drives_${key} ${fields})
endforeach()

content_json(library ${content}/Stages/StageLibrary.object.json)
string(JSON count LENGTH "${library}" StageLibrary stages)
math(EXPR last "${count} - 1")
set(finite "")
set(endless "")
foreach(i RANGE ${last})
    string(JSON stage GET "${library}" StageLibrary stages ${i})
    string(JSON end ERROR_VARIABLE none GET "${library}" children ${stage} StageInfo endCheckpoint)
    if(end STREQUAL "0")
        list(APPEND endless ${stage})
    else()
        list(APPEND finite ${stage})
    endif()
endforeach()

content_json(dealer ${content}/Trucks/Dealer.object.json)
string(JSON count LENGTH "${dealer}" Dealer items)
math(EXPR last "${count} - 1")
set(trucks "")
foreach(i RANGE ${last})
    string(JSON truck GET "${dealer}" Dealer items ${i} name)
    list(APPEND trucks ${truck})
    # The top level is the highest row that all four parts have.
    content_json(table ${content}/Trucks/${truck}_Upgrades.asset.json)
    string(JSON parts LENGTH "${table}" componentData)
    math(EXPR lastPart "${parts} - 1")
    set(top 2147483647)
    foreach(part RANGE ${lastPart})
        string(JSON rows LENGTH "${table}" componentData ${part} items)
        math(EXPR lastRow "${rows} - 1")
        string(JSON level GET "${table}" componentData ${part} items ${lastRow} level)
        if(level LESS top)
            set(top ${level})
        endif()
    endforeach()
    set(top_${truck} ${top})
endforeach()

set(matrix ${PROJECT_BINARY_DIR}/content/Matrix)
set(plan "")
# One race: its test, its line in the plan, and its result file.
function(add_drive stage truck level mode)
    if(mode STREQUAL "gas-only")
        set(name Content.GasOnly.${stage}.${truck})
        set(extra --gas-only)
    else()
        set(name Content.Drive.${stage}.${truck}.${level})
        set(extra "")
    endif()
    set(result ${matrix}/${name}.json)
    # Each race on a data folder of its own and fresh, as a new player's: the ghosts it meets depend on the runs
    # before it.
    set(data ${PROJECT_BINARY_DIR}/content/${name})
    add_test(NAME ${name}
             COMMAND sh -c "rm -rf '${data}' '${result}' && '$<TARGET_FILE:axlebreak-dev>' --set audio.device=none drive --data-dir '${data}' --stage ${stage} --truck ${truck} --level ${level} ${extra} > '${result}.part' && grep -q '^{' '${result}.part' && mv '${result}.part' '${result}'")
    set_tests_properties(${name} PROPERTIES LABELS Content TIMEOUT 600 FIXTURES_SETUP DriveMatrix)
    set(plan "${plan}${stage} ${truck} ${level} ${mode} ${result}\n" PARENT_SCOPE)
endfunction()

# The instrumented builds, many times slower, race the first truck as bought and the gas-only ones: enough to run
# the game through every stage, and the rules still hold for what they race.
set(matrixTrucks ${trucks})
if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    list(GET trucks 0 matrixTrucks)
    set(drives_levels 1)
endif()

file(MAKE_DIRECTORY ${matrix})
foreach(stage IN LISTS finite endless)
    set(kind finite)
    if(stage IN_LIST endless)
        set(kind endless)
    endif()
    foreach(truck IN LISTS trucks)
        if(truck IN_LIST matrixTrucks)
            foreach(level IN LISTS drives_levels)
                if(level STREQUAL "top")
                    set(level ${top_${truck}})
                    set(mode ${kind}-top)
                else()
                    set(mode ${kind})
                endif()
                add_drive(${stage} ${truck} ${level} ${mode})
            endforeach()
        endif()
        if(truck IN_LIST drives_gas-only AND kind STREQUAL "finite")
            add_drive(${stage} ${truck} 1 gas-only)
        endif()
    endforeach()
endforeach()
file(WRITE ${matrix}/Plan.txt "${plan}")
add_test(NAME Content.DriveMatrix COMMAND ${CMAKE_COMMAND} -DPLAN=${matrix}/Plan.txt
                                          -DKNOWN=${CMAKE_CURRENT_LIST_DIR}/Drives.txt -P
                                          ${CMAKE_CURRENT_LIST_DIR}/DriveMatrix.cmake)
set_tests_properties(Content.DriveMatrix PROPERTIES LABELS Content TIMEOUT 120 FIXTURES_REQUIRED DriveMatrix)
# The rules themselves, on a small matrix of made-up races.
add_test(NAME Content.DriveMatrixRules
         COMMAND ${CMAKE_COMMAND} -DCHECK=${CMAKE_CURRENT_LIST_DIR}/DriveMatrix.cmake
                 -DWORK=${PROJECT_BINARY_DIR}/content/MatrixRules -P ${CMAKE_CURRENT_LIST_DIR}/DriveMatrixRules.cmake)
set_tests_properties(Content.DriveMatrixRules PROPERTIES LABELS Content TIMEOUT 60)

# The economy's main figures, from the tables and a new player's first race (see Economy.cmake).
add_test(NAME Content.Economy
         COMMAND ${CMAKE_COMMAND} -DDEV=$<TARGET_FILE:axlebreak-dev> -DDATA=${PROJECT_BINARY_DIR}/content/Economy
                 -DCONTENT=${PROJECT_SOURCE_DIR}/Content -P ${CMAKE_CURRENT_LIST_DIR}/Economy.cmake)
set_tests_properties(Content.Economy PROPERTIES LABELS Content TIMEOUT 300)
