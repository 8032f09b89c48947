// The WTL module object in a file of its own: the browser's windows and the
// tests that need it do not bring in the library's entries.
#include "atlapp.h"

WTL::CAppModule _Module;
