# The browser build's site: the game's script and wasm, its packed content and the page of our own, all in
# build/web/site/. The content is what tools/build-web.sh staged (the content folder with its fonts).
set(PLAYSET_WEB_CONTENT "${CMAKE_BINARY_DIR}/site-content" CACHE PATH "The staged content the site packs")
set(site "${CMAKE_BINARY_DIR}/site")
set_target_properties(playset PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${site}" SUFFIX ".js")
target_link_libraries(playset PRIVATE platform_web)
# SDL's generated script needs these; a response file keeps the shell from eating the $.
set(funcs "${CMAKE_BINARY_DIR}/library-funcs.rsp")
file(WRITE "${funcs}" "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
target_link_options(playset PRIVATE
  "@${funcs}"
  -O2
  -sFETCH=1
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=1048576
  -sEXPORTED_FUNCTIONS=[_main,_playset_page_hidden]
  "--pre-js=${PROJECT_SOURCE_DIR}/src/platform/web/data_folder.js"
  "--preload-file=${PLAYSET_WEB_CONTENT}@/content")
set_property(TARGET playset APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/src/platform/web/data_folder.js")
configure_file("${PROJECT_SOURCE_DIR}/src/platform/web/index.html" "${site}/index.html" COPYONLY)
