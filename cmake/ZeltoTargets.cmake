# Common settings for every target built from our own sources.
function(zelto_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off)
endfunction()

# A static library of ours whose headers are included from the project root ("ecs/world/world.h").
function(zelto_library target)
  add_library(${target} STATIC)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  zelto_target_defaults(${target})
endfunction()
