/*
 * Finds its own library's directory through the address of its own function, opens the named
 * module there and looks up the entry, passing on the loader's message when either step fails.
 */
#include "KOVLoadedModule.h"

#include <dlfcn.h>

#include <filesystem>

void* KOVModuleEntry(const char* module, const char* entry, std::string& failure)
{
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&KOVModuleEntry), &self);
    const std::filesystem::path path = std::filesystem::absolute(self.dli_fname).parent_path() / module;
    void* const loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    void* const found = loaded ? dlsym(loaded, entry) : nullptr;
    if (found == nullptr) {
        const char* why = dlerror();
        failure = why ? why : std::string{entry} + " is not in " + path.string();
    }
    return found;
}
