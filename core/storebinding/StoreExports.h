// The store library's exports as the binding holds them. Only the binding
// and the store client include this header.
#pragma once

#include "ConvologStore.h"

// One pointer per export; null while the library or the export is missing.
// CloseDB is looked up only when the library is unloaded and GetSessionsDates
// is never bound, so those two stay null.
struct StoreExports {
#define CONVOLOG_STORE_EXPORT_FIELD(ret, name, args) name##_t name = nullptr;
    CONVOLOG_STORE_EXPORTS(CONVOLOG_STORE_EXPORT_FIELD)
#undef CONVOLOG_STORE_EXPORT_FIELD
};
