# After the browser build's link: the offline worker of this very build. Its version is made of
# the page's files' contents, so any change to any of them is a new worker, which the browser takes
# for an update; the same files give the same version.
#   cmake -DFOLDER=build-folder -DHTML=page.html -DFILES=index.html,... -DTEMPLATE=worker.js
#         -DOUT=worker.js -DLIST=page-files.txt -P WebOfflineCopy.cmake
# LIST gets the page's files, one a line, the worker among them, for whoever copies the page.
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
foreach(file ${FILES})
  if(file STREQUAL "index.html")
    file(SHA256 ${HTML} hash)
  else()
    file(SHA256 ${FOLDER}/${file} hash)
  endif()
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
set(quoted "")
foreach(file ${FILES})
  list(APPEND quoted "'${file}'")
endforeach()
list(JOIN quoted ", " files)
file(READ ${TEMPLATE} worker)
string(REPLACE "@BUILD_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@PAGE_FILES@" "[${files}]" worker "${worker}")
file(WRITE ${OUT} "${worker}")
list(APPEND FILES worker.js)
list(JOIN FILES "\n" lines)
file(WRITE ${LIST} "${lines}\n")
