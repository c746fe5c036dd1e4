# kit_layer(LIBRARY NAME [BELOW layer...] [LIBS lib...]) makes the object library LIBRARY_NAME,
# one layer of the library LIBRARY: the layers below it (LIBRARY_<layer>) and LIBS give it their
# headers, and its objects go into LIBRARY. Its sources are added with target_sources.
function(kit_layer library name)
    cmake_parse_arguments(ARG "" "" "BELOW;LIBS" ${ARGN})
    add_library(${library}_${name} OBJECT)
    target_include_directories(${library}_${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${library}_${name} PUBLIC ${ARG_LIBS})
    foreach(below IN LISTS ARG_BELOW)
        target_link_libraries(${library}_${name} PUBLIC ${library}_${below})
    endforeach()
    target_link_libraries(${library} PRIVATE ${library}_${name})
endfunction()
