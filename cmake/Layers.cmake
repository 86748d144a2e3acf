# One library per layer. A layer compiles against an include root that holds only the layers
# it may depend on (as symlinks), so an include that points the wrong way fails to compile.

set(PILECRAFT_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layer-includes)

function(pilecraft_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Outside headers nearly every file includes, parsed once per target. Only libraries from
# outside the project go here, so editing a project header rebuilds what includes it and no more.
# More such headers can follow the target.
function(pilecraft_common_headers target)
    target_precompile_headers(${target} PRIVATE
        <glm/glm.hpp> <glm/gtc/quaternion.hpp> <fmt/format.h>
        <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <vector> ${ARGN})
endfunction()

# pilecraft_use_layers(target layer...): the target may include the named layers' headers.
function(pilecraft_use_layers target)
    set(root ${PILECRAFT_LAYER_ROOTS}/${target})
    file(MAKE_DIRECTORY ${root})
    foreach(layer IN LISTS ARGN)
        if(NOT EXISTS ${root}/${layer})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PRIVATE ${root})
endfunction()

# A layer built in batches (the sanitizer build) still compiles these alone: each keeps names
# of its own at file scope that another file of its layer also uses (the panel templates' colours
# and widget helpers, each service's name).
set(PILECRAFT_COMPILED_ALONE
    game/scenes/*Template.cpp game/scenes/StartScene.cpp game/scenes/GameSceneRug.cpp
    game/core/PanelName.cpp sdk/*Service.cpp sdk/StoreReview.cpp)

# pilecraft_layer(name below...): the static library pilecraft_<name> from <name>/**/*.cpp.
function(pilecraft_layer name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
    if(NOT sources)
        set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
    endif()
    add_library(pilecraft_${name} STATIC ${sources})
    set_target_properties(pilecraft_${name} PROPERTIES
        UNITY_BUILD ${PILECRAFT_UNITY_LIBRARIES} UNITY_BUILD_BATCH_SIZE 8)
    list(TRANSFORM PILECRAFT_COMPILED_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE patterns)
    file(GLOB alone ${patterns})
    set_source_files_properties(${alone} TARGET_DIRECTORY pilecraft_${name}
        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    pilecraft_use_layers(pilecraft_${name} ${ARGN} ${name})
    pilecraft_warnings(pilecraft_${name})
    pilecraft_common_headers(pilecraft_${name})
endfunction()
