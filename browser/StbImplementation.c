/* The browser build's part of Debian's libstb: the desktop links the library, which carries
   these implementations; a page has no such library, so they are compiled in here, once. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
