# Bakes content/ into baked/ beside bin/. The step runs with every build: the baker itself finds what has changed, and
# what has been removed, by comparing hashes.
add_custom_target(bake-content ALL
    COMMAND tavrik-bake "${PROJECT_SOURCE_DIR}/content" "${PROJECT_BINARY_DIR}/baked"
    COMMENT "Baking content"
    VERBATIM)

foreach(program tavrik tavrik-server tavrik-drive tavrik-bench tavrik-fuzz
        engine-tests server-tests bake-tests app-tests)
    if(TARGET ${program})
        add_dependencies(${program} bake-content)
    endif()
endforeach()
