#pragma once

#include <dlfcn.h>

// Mesa unloads its GL driver when SDL closes the display at the end of a run, before LeakSanitizer reports
// at exit; the driver's one-off allocations would then come from an unknown module that no suppression can
// name. Including this header keeps the driver loaded for the life of the test process.
namespace support {

#ifdef MAKEOVER_GL_DRIVER
inline const bool glDriverPinned = dlopen(MAKEOVER_GL_DRIVER, RTLD_NOW | RTLD_NODELETE) != nullptr;
#endif

} // namespace support
