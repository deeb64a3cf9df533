# The layers' include roots (docs/architecture.md, "How the build keeps the
# layers").
#
# Includes are written from the tree root ("antenna/CAntenna.h"), so the tree
# root on a target's include path would expose every folder. A layer puts on
# its include path a directory of the build tree instead, which holds one
# entry named like its folder: a symbolic link to that folder. A target sees
# the folders of the layers it links and of no other, and an include across
# an edge that the links do not give does not compile.
#
# antfac_layer_headers(<target> <PUBLIC|PRIVATE|INTERFACE> <folder> [FROM <parent>] [EXCEPT <entry>...])
#   <folder> is relative to the tree root and may have several parts
#   ("host/app"); with FROM, it lies in <parent> of the tree and is included
#   by its own name ("pcvlib/PcvApi.h" from antdb/include). With EXCEPT, <folder> is a directory of links to each of its
#   entries but the ones named (a folder that holds the folder of another
#   layer), renewed at every configure.
function(antfac_layer_headers target scope folder)
  cmake_parse_arguments(PARSE_ARGV 3 LAYER "" "FROM" "EXCEPT")
  set(root ${PROJECT_BINARY_DIR}/layers/${target})
  if(LAYER_FROM)
    set(source ${PROJECT_SOURCE_DIR}/${LAYER_FROM}/${folder})
  else()
    set(source ${PROJECT_SOURCE_DIR}/${folder})
  endif()
  set(entry ${root}/${folder})
  if(NOT LAYER_EXCEPT)
    get_filename_component(parent ${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${entry} SYMBOLIC)
  else()
    # Never look into a link to the source folder: what is removed here must
    # be the links of this directory only.
    if(IS_SYMLINK ${entry})
      file(REMOVE ${entry})
    endif()
    file(MAKE_DIRECTORY ${entry})
    file(GLOB staleLinks LIST_DIRECTORIES true ${entry}/*)
    if(staleLinks)
      file(REMOVE ${staleLinks})
    endif()
    file(GLOB names LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*)
    list(REMOVE_ITEM names ${LAYER_EXCEPT})
    foreach(name IN LISTS names)
      file(CREATE_LINK ${source}/${name} ${entry}/${name} SYMBOLIC)
    endforeach()
  endif()
  target_include_directories(${target} ${scope} ${root})
endfunction()
