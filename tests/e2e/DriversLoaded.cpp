// The OpenGL driver's own lifetime allocations, kept nameable for the leak checker (see there).
#include "engine/platform/KeepDriversLoaded.cpp"
