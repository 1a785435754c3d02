# cmake -DKT_PROGRAM=<program> -DKT_LINKS=<link>|<link>... -P benchmark-links.cmake
# After a link of an area's benchmark program (kt_add_benchmark): each benchmark's name, a
# symbolic link to the program (relative, so that the build folder can move), in place of
# whatever is there (the benchmark's own program of an older build).
cmake_minimum_required(VERSION 3.16)
string(REPLACE "|" ";" _links "${KT_LINKS}")
foreach(_link IN LISTS _links)
  get_filename_component(_dir "${_link}" DIRECTORY)
  file(RELATIVE_PATH _target "${_dir}" "${KT_PROGRAM}")
  if(IS_SYMLINK "${_link}")
    file(READ_SYMLINK "${_link}" _old)
    if(_old STREQUAL _target)
      continue()
    endif()
  endif()
  file(REMOVE "${_link}")
  file(CREATE_LINK "${_target}" "${_link}" SYMBOLIC)
endforeach()
