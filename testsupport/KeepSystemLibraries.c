/* Preloaded into pluginval by scripts/pluginval.sh in a sanitizer build
 * (LINQORA_SANITIZE): a dlclose that leaves the system's libraries loaded.
 *
 * The leak checker runs when the process ends, after JUCE has closed the X11,
 * GL and font libraries it opened. Their frames in a leak's stack then belong
 * to no module: the leak cannot be named, nor a third-party leak told from
 * one of ours (scripts/lsan.supp names libraries and their functions). Every
 * other library, the plug-in above all, still closes for real, so that its
 * static destructors and module exit run as they do in any host. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

static int isSystemLibrary(const char* path)
{
    return strncmp(path, "/lib/", 5) == 0 || strncmp(path, "/usr/lib/", 9) == 0
        || strncmp(path, "/lib64/", 7) == 0;
}

int dlclose(void* handle)
{
    static int (*next)(void*);
    struct link_map* map = NULL;
    if (handle != NULL && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != NULL && map->l_name != NULL
        && isSystemLibrary(map->l_name))
        return 0;
    if (next == NULL)
        next = (int (*)(void*)) dlsym(RTLD_NEXT, "dlclose");
    return next(handle);
}
