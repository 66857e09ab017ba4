/*
 * Opens libcurl at run time and fills a table of function pointers through which the net module
 * calls it. Get runs Load on first use and gives later callers the same result, a failure
 * included. Load succeeds only when the library opens, each symbol is found and the global
 * initialisation returns OK, so a non-null table has no empty slots.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace tv {

const CurlLibrary* CurlLibrary::Get() {
    // Loaded once for the whole process; never unloaded (its TLS state lives until exit).
    static const CurlLibrary* loaded = [] {
        // The initialiser of a local static runs once even when threads arrive together, and a
        // null result is kept too, so a failed load is not retried.
        auto* lib = new CurlLibrary();
        if (lib->Load()) return static_cast<const CurlLibrary*>(lib);
        delete lib;
        return static_cast<const CurlLibrary*>(nullptr);
    }();
    return loaded;
}

bool CurlLibrary::Load() {
    // The library the build was made against (libcurl4-openssl-dev gives this soname).
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::Error(std::string("web: cannot load libcurl (") + (why ? why : "unknown error") +
                   "); web requests will fail");
        return false;
    }
    bool ok = true;
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(handle, name));
        // The search goes on after a missing symbol, so one run logs every absent name.
        if (!fn) {
            Log::Error(std::string("web: libcurl has no ") + name);
            ok = false;
        }
    };
    find(global_init, "curl_global_init");
    find(easy_init, "curl_easy_init");
    find(easy_setopt, "curl_easy_setopt");
    find(easy_getinfo, "curl_easy_getinfo");
    find(easy_cleanup, "curl_easy_cleanup");
    find(easy_strerror, "curl_easy_strerror");
    find(easy_escape, "curl_easy_escape");
    find(free, "curl_free");
    find(slist_append, "curl_slist_append");
    find(slist_free_all, "curl_slist_free_all");
    find(url, "curl_url");
    find(url_dup, "curl_url_dup");
    find(url_set, "curl_url_set");
    find(url_get, "curl_url_get");
    find(url_cleanup, "curl_url_cleanup");
    find(multi_init, "curl_multi_init");
    find(multi_add_handle, "curl_multi_add_handle");
    find(multi_remove_handle, "curl_multi_remove_handle");
    find(multi_perform, "curl_multi_perform");
    find(multi_info_read, "curl_multi_info_read");
    find(multi_cleanup, "curl_multi_cleanup");
    // ok is tested first because global_init may itself be one of the missing pointers.
    if (!ok || global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        if (ok) Log::Error("web: curl_global_init failed; web requests will fail");
        return false;
    }
    return true;
}

}  // namespace tv
