#pragma once
// The one table through which the binding makes every OpenGL ES call. The driver's table is filled on first
// use with a current context; tests install a table of their own (a recorder) in its place.
#include "binding/GlFunctionList.h"

namespace gles {

struct GlFunctions {
#define GLES_CORE_MEMBER(Name) decltype(&::gl##Name) Name = nullptr;
#define GLES_OES_MEMBER(Name, Type, Extension) Type Name = nullptr;
    GLES_CORE_FUNCTIONS(GLES_CORE_MEMBER)
    GLES_OES_FUNCTIONS(GLES_OES_MEMBER)
#undef GLES_CORE_MEMBER
#undef GLES_OES_MEMBER
    // Whether glCompressedTexImage2D takes the PVRTC formats; without it they are decoded in software.
    bool pvrtc = false;
};

// The table in use: the installed one, else the driver's. The driver's OES entries stay null until a table
// is loaded while a context is current on the calling thread, and for extensions the driver does not name.
const GlFunctions& gl();

// Replaces the driver's table until called again with null. The table must outlive its installation.
void installGlFunctions(const GlFunctions* table);

// Whether a space-separated extension list names the extension exactly.
bool extensionListNames(const char* list, const char* name);

} // namespace gles
