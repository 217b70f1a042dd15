// Opening a module file and finding its export, on Linux and on Windows.
#pragma once

#include <stdint.h>

#include <string>

namespace standin {

// The module's handle, or null with a message: a missing or unreadable file, a
// file that is not a loadable module.
void* OpenModule(const std::string& path, std::string* error);
void* FindExport(void* module, const char* name);
void CloseModule(void* module);
// The address range of the module's code (its executable part: saved
// registers pointing into its data are not return addresses); false when
// unknown.
bool ModuleImage(void* module, uintptr_t* begin, uintptr_t* end);

}  // namespace standin
