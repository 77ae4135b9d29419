# Copy the sample data set into the program folder. Files the user (or a test) changed
# there are refreshed only when the repository copy is newer.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f IN LISTS files)
  if(f STREQUAL "README.md")
    continue()
  endif()
  set(dst ${DST}/${f})
  if(NOT EXISTS ${dst} OR ${SRC}/${f} IS_NEWER_THAN ${dst})
    get_filename_component(dir ${dst} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY_FILE ${SRC}/${f} ${dst} ONLY_IF_DIFFERENT)
  endif()
endforeach()
