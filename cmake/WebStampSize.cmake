# After the browser build's link: writes the program's size into its page, for the download's
# progress bar (a server that compresses the download sends no usable length of its own).
#   cmake -DHTML=page.html -DWASM=program.wasm -P WebStampSize.cmake
file(SIZE ${WASM} bytes)
file(READ ${HTML} page)
string(REPLACE "@WASM_BYTES@" "${bytes}" page "${page}")
file(WRITE ${HTML} "${page}")
