# Common settings for every target built from our own sources.
function(zelto_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  set(warnings -Wall -Wextra)
  if(ZELTO_WARNINGS_AS_ERRORS)
    list(APPEND warnings -Werror)
  endif()
  target_compile_options(${target} PRIVATE ${warnings} -ffp-contract=off)
endfunction()

# Links <link> to <source>, a directory, leaving out every folder below it that has a CMakeLists.txt:
# such a folder is another target's, a library nested inside this one, whose private files its outer
# library must not see. A folder without one nested inside is linked whole; one with is mirrored entry
# by entry, listed again at every build so that a file added to it is seen without configuring anew.
function(zelto_link_own_files source link)
  file(GLOB_RECURSE nested LIST_DIRECTORIES false RELATIVE ${source} ${source}/*/CMakeLists.txt)
  if(NOT nested)
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${link} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${link})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
  foreach(entry IN LISTS entries)
    if(NOT IS_DIRECTORY ${source}/${entry})
      file(CREATE_LINK ${source}/${entry} ${link}/${entry} SYMBOLIC)
    elseif(NOT EXISTS ${source}/${entry}/CMakeLists.txt)
      zelto_link_own_files(${source}/${entry} ${link}/${entry})
    endif()
  endforeach()
endfunction()

# A static library of ours. Headers are included by their path from the project root
# ("engine/scene/scene_object.h").
#
#   zelto_library(<target> DIRECTORY <dir> PUBLIC_HEADERS <header>...)
#
# The target owns <dir> (relative to the project root, subfolders included). Its own sources see every
# header of <dir>, detail/ ones too; every other target sees only the headers listed in PUBLIC_HEADERS
# (relative to <dir>), and only when it links this target. A folder of <dir> with a CMakeLists.txt of its
# own is another library's and stays out of sight, its public headers reached only by linking it. The
# build enforces it: each target's include
# path is a tree of links to what it may see, not the project root. Each listed header is also compiled
# on its own (target <target>_header_check, when ZELTO_CHECK_HEADERS is on), so it must include what it
# uses and nothing private. No target of ours has the project root on its include path; tests/layering
# checks that what should not be seen is not.
function(zelto_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "PUBLIC_HEADERS")
  if(NOT arg_DIRECTORY)
    message(FATAL_ERROR "zelto_library(${target}): DIRECTORY is required")
  endif()
  add_library(${target} STATIC)
  zelto_target_defaults(${target})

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

  # Private: the whole directory less the libraries nested in it.
  zelto_link_own_files(${source_dir} ${private_root}/${arg_DIRECTORY})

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
  set_property(TARGET ${target} PROPERTY ZELTO_PRIVATE_INCLUDE_ROOT ${private_root})
  if(ZELTO_CHECK_HEADERS AND checks)
    # Sees what a user of the target sees: its public headers and those of what it links.
    add_library(${target}_header_check OBJECT ${checks})
    target_link_libraries(${target}_header_check PRIVATE ${target})
    zelto_target_defaults(${target}_header_check)
  endif()
endfunction()

# Lets <consumer> include <library>'s detail/ headers too: for the library's own tests and fuzzers,
# which may test what sits behind its public headers.
#
#   zelto_see_detail(<consumer> <library>)
function(zelto_see_detail consumer library)
  get_target_property(private_root ${library} ZELTO_PRIVATE_INCLUDE_ROOT)
  if(NOT private_root)
    message(FATAL_ERROR "zelto_see_detail(${consumer} ${library}): ${library} is not a zelto_library")
  endif()
  target_include_directories(${consumer} PRIVATE ${private_root})
endfunction()

# Lets <target> include the files of <dir> (relative to the project root) by their path from the root
# ("tests/support/test_resets.h") without seeing the rest of the root: a tree with one link to <dir>.
# For test and benchmark helpers, which are no library's headers.
#
#   zelto_source_tree(<target> <PUBLIC|PRIVATE> <dir>)
function(zelto_source_tree target scope dir)
  set(source_dir ${PROJECT_SOURCE_DIR}/${dir})
  if(NOT IS_DIRECTORY ${source_dir})
    message(FATAL_ERROR "zelto_source_tree(${target}): no directory ${dir}")
  endif()
  string(MAKE_C_IDENTIFIER ${dir} name)
  set(root ${PROJECT_BINARY_DIR}/zelto-include/source-${name})
  get_filename_component(parent ${root}/${dir} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${root}/${dir})
    file(CREATE_LINK ${source_dir} ${root}/${dir} SYMBOLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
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
  zelto_source_tree(${target} PRIVATE tests/fuzz)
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
