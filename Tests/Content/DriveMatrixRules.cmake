# The drive matrix's rules on a small matrix written here: one that keeps them all passes, and each broken rule is
# reported by name. Run as: cmake -DCHECK=DriveMatrix.cmake -DWORK=folder -P DriveMatrixRules.cmake
cmake_minimum_required(VERSION 3.19)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# One race: "stage truck level kind finished cause time distance leastFuel".
function(write_matrix name)
    set(plan "")
    foreach(race IN LISTS ARGN)
        string(REPLACE " " ";" f "${race}")
        list(GET f 0 stage)
        list(GET f 1 truck)
        list(GET f 2 level)
        list(GET f 3 kind)
        list(GET f 4 finished)
        list(GET f 5 cause)
        list(GET f 6 time)
        list(GET f 7 distance)
        list(GET f 8 fuel)
        set(file ${WORK}/${name}.${stage}.${truck}.${level}.${kind}.json)
        file(WRITE ${file} "{\"stage\":\"${stage}\",\"truck\":\"${truck}\",\"finished\":${finished},\"cause\":\"${cause}\",\"time\":${time},\"distance\":${distance},\"leastFuel\":${fuel},\"refuels\":[]}\n")
        string(APPEND plan "${stage} ${truck} ${level} ${kind} ${file}\n")
    endforeach()
    file(WRITE ${WORK}/${name}.txt "${plan}")
endfunction()

# Checks the matrix NAME against the known list KNOWN, if given, a file in WORK.
function(check name wanted)
    set(known "")
    if(DEFINED KNOWN)
        set(known -DKNOWN=${WORK}/${KNOWN})
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DPLAN=${WORK}/${name}.txt ${known} -P ${CHECK} RESULT_VARIABLE status
                    OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(wanted MATCHES "^passes(, reporting (.*))?$")
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "drive matrix rules: ${name} should pass:\n${out}")
        endif()
        string(FIND "${out}" "${CMAKE_MATCH_2}" at)
        if(at LESS 0)
            message(FATAL_ERROR "drive matrix rules: ${name} should report \"${CMAKE_MATCH_2}\":\n${out}")
        endif()
        return()
    endif()
    if(status EQUAL 0)
        message(FATAL_ERROR "drive matrix rules: ${name} should fail with \"${wanted}\"")
    endif()
    string(FIND "${out}" "${wanted}" at)
    if(at LESS 0)
        message(FATAL_ERROR "drive matrix rules: ${name} should report \"${wanted}\":\n${out}")
    endif()
endfunction()

# Two finite stages and an endless one, two trucks (the first raced on the gas alone too), levels 1 and 12.
set(good
    "A Micro 1 finite true None 100.5 1000 6.25" "A Micro 12 finite-top true None 90.0 1000 8.0"
    "B Micro 1 finite true None 200.0 2000 5.0" "B Micro 12 finite-top true None 203.9 2000 5.5"
    "A Tank 1 finite false NoFuel 80.0 500 0.0" "A Tank 12 finite-top true None 120.0 1000 30.0"
    "B Tank 1 finite false Fell 50.0 700 9.0" "B Tank 12 finite-top true None 220.0 2000 12.0"
    "E Micro 1 endless false Mascot 99.0 3000 0.0" "E Micro 12 endless-top false Fell 150.0 3000.5 0.0"
    "E Tank 1 endless false Mascot 99.0 100 0.0" "E Tank 12 endless-top false NoFuel 150.0 900 0.0"
    "A Micro 1 gas-only false Mascot 20.0 300 40.0" "B Micro 1 gas-only false Fell 30.0 400 30.0")
write_matrix(good ${good})
check(good passes)

set(cases
    "toolittlefuel|A Micro 12 finite-top true None 90.0 1000 4.99|the top level: finished in 90 s, with 4990 ms"
    "unfinishedtop|B Tank 12 finite-top false Mascot 120.0 1500 30.0|B Tank level 12, the top level: Mascot at 1500 m"
    "firsttruck|B Micro 1 finite true None 200.0 2000 1.5|B Micro level 1, the first truck as bought"
    "cutoff|B Tank 1 finite false Timeout 600.0 700 0.0|still racing at the cut-off"
    "slower|B Micro 12 finite-top true None 204.1 2000 5.5|B Micro: 204100 ms at level 12, slower than 200000 ms"
    "endless|E Tank 12 endless-top false NoFuel 150.0 99.9 0.0|E Tank: 99900 mm at the top level, less than 100000 mm"
    "gasonly|B Micro 1 gas-only true None 250.0 2000 1.0|Micro on the gas alone loses only 1 of 2 stages")
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 name)
    list(GET parts 1 race)
    list(GET parts 2 wanted)
    # The good matrix with this one race in place of its own.
    string(REGEX MATCH "^[^ ]+ [^ ]+ [^ ]+ [^ ]+" key "${race}")
    set(races "")
    foreach(r IN LISTS good)
        string(FIND "${r}" "${key} " at)
        if(at EQUAL 0)
            list(APPEND races "${race}")
        else()
            list(APPEND races "${r}")
        endif()
    endforeach()
    write_matrix(${name} ${races})
    check(${name} "${wanted}")
endforeach()

# A third stage left unfinished by the Tank as bought is one too many.
write_matrix(unfinished ${good} "C Micro 1 finite true None 10.0 100 6.0" "C Micro 12 finite-top true None 9.0 100 6.0"
             "C Tank 1 finite false Fell 5.0 50 9.0" "C Tank 12 finite-top true None 9.0 100 9.0"
             "C Micro 1 gas-only false Fell 5.0 50 9.0")
check(unfinished "Tank as bought leaves 3 stages unfinished: A, B, C")
# The known list: a listed shortfall is reported and let pass; one that is not listed still fails, beside it; a listed
# one that holds fails, so that the list keeps to what is broken.
file(WRITE ${WORK}/Known.txt "levels 1 12\nknown slower  B Micro 1 12 -- the parked cars\nknown gas-only Micro -- too easy\n")
write_matrix(known ${good})
list(TRANSFORM good REPLACE "^B Micro 12 finite-top true None 203.9" "B Micro 12 finite-top true None 204.1")
list(TRANSFORM good REPLACE "^B Micro 1 gas-only false" "B Micro 1 gas-only true" OUTPUT_VARIABLE both)
write_matrix(knownboth ${both})
set(KNOWN Known.txt)
check(knownboth "passes, reporting 2 known shortfalls:\n  slower B Micro 1 12: B Micro: 204100 ms at level 12, slower than 200000 ms at level 1 (known: the parked cars)")
check(known "slower B Micro 1 12: listed as a known shortfall, but the rule holds")
write_matrix(knownandnew ${both} "C Micro 1 finite true None 10.0 100 6.0" "C Micro 12 finite-top true None 10.5 100 6.0")
check(knownandnew "slower C Micro 1 12: C Micro: 10500 ms at level 12, slower than 10000 ms")
# A shortfall of a race that the plan leaves out, as the instrumented builds' part of the matrix does, is let be.
file(WRITE ${WORK}/Known.txt "known slower B Micro 1 12 -- the parked cars\nknown gas-only Micro -- too easy\nknown top-level D Tank 12 -- not raced here\n")
check(knownboth "passes, reporting 2 known shortfalls")
file(WRITE ${WORK}/Known.txt "known slower B Micro 1 12\n")
check(knownboth "a known shortfall needs a rule, its race and \" -- \" a reason")
message(STATUS "drive matrix rules: each rule holds and each broken one is named")
