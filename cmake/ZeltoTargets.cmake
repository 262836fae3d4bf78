# Common settings for every target built from our own sources.
function(zelto_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -ffp-contract=off)
endfunction()

# A static library of ours. Headers are included from the project root ("engine/scene/scene_object.h").
#
#   zelto_library(<target> DIRECTORY <dir> PUBLIC_HEADERS <header>...)
#
# The layered form: the target owns <dir> (relative to the project root, subfolders included). Its own
# sources see every header of <dir>, detail/ ones too; every other target sees only the headers listed
# in PUBLIC_HEADERS (relative to <dir>), and only when it links this target. The build enforces it:
# each target's include path is a tree of links to what it may see, not the project root. Each listed
# header is also compiled on its own (target <target>_header_check, when ZELTO_CHECK_HEADERS is on), so
# it must include what it uses and nothing private.
#
#   zelto_library(<target>)
#
# The older form, for targets not yet split into public and detail/ headers: the whole project root is
# on the include path of the target and of everything that links it.
function(zelto_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "PUBLIC_HEADERS")
  add_library(${target} STATIC)
  zelto_target_defaults(${target})
  if(NOT arg_DIRECTORY)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    return()
  endif()

  set(source_dir ${PROJECT_SOURCE_DIR}/${arg_DIRECTORY})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "zelto_library(${target}): no directory ${arg_DIRECTORY}")
  endif()
  set(tree ${PROJECT_BINARY_DIR}/zelto-include/${target})
  set(private_root ${tree}/private)
  set(public_root ${tree}/public)
  # Made afresh, so a header dropped from the list stops being visible. The checks stay, so that an
  # unchanged one is not compiled again.
  file(REMOVE_RECURSE ${private_root} ${public_root})

  # Private: the whole directory, through one link.
  get_filename_component(private_parent ${private_root}/${arg_DIRECTORY} DIRECTORY)
  file(MAKE_DIRECTORY ${private_parent})
  file(CREATE_LINK ${source_dir} ${private_root}/${arg_DIRECTORY} SYMBOLIC)

  # Public: one link per listed header, and one translation unit per header for the check.
  set(checks)
  foreach(header IN LISTS arg_PUBLIC_HEADERS)
    if(header MATCHES "(^|/)detail/")
      message(FATAL_ERROR "zelto_library(${target}): ${header} is under detail/, which stays private")
    endif()
    if(NOT EXISTS ${source_dir}/${header})
      message(FATAL_ERROR "zelto_library(${target}): no header ${arg_DIRECTORY}/${header}")
    endif()
    set(link ${public_root}/${arg_DIRECTORY}/${header})
    get_filename_component(link_dir ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${link_dir})
    file(CREATE_LINK ${source_dir}/${header} ${link} SYMBOLIC)
    set(check ${tree}/check/${header}.cpp)
    # Twice: the second inclusion must be a no-op.
    file(CONFIGURE OUTPUT ${check}
         CONTENT "#include \"${arg_DIRECTORY}/${header}\"\n#include \"${arg_DIRECTORY}/${header}\"\n")
    list(APPEND checks ${check})
  endforeach()

  target_include_directories(${target} PRIVATE ${private_root} PUBLIC ${public_root})
  if(ZELTO_CHECK_HEADERS AND checks)
    # Sees what a user of the target sees: its public headers and those of what it links.
    add_library(${target}_header_check OBJECT ${checks})
    target_link_libraries(${target}_header_check PRIVATE ${target})
    zelto_target_defaults(${target}_header_check)
  endif()
endfunction()

# A libFuzzer program under tests/fuzz (ZELTO_BUILD_FUZZERS, clang): fuzz_<name> in <build>/fuzzers,
# with the directories of its seed corpus listed beside it in fuzz_<name>.seeds for scripts/fuzz, and its
# dictionary, when it has one, copied beside it as fuzz_<name>.dict.
#
#   zelto_fuzzer(<name> SOURCES <source>... LIBRARIES <target>... SEEDS <directory>... [DICTIONARY <file>])
function(zelto_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DICTIONARY" "SOURCES;LIBRARIES;SEEDS")
  set(target fuzz_${name})
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LIBRARIES})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  zelto_target_defaults(${target})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzzers)
  list(JOIN arg_SEEDS "\n" seeds)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/fuzzers/${target}.seeds CONTENT "${seeds}\n")
  if(arg_DICTIONARY)
    configure_file(${arg_DICTIONARY} ${PROJECT_BINARY_DIR}/fuzzers/${target}.dict COPYONLY)
  endif()
  add_dependencies(zelto_fuzzers ${target})
endfunction()
