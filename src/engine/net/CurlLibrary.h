#pragma once
// Private to the net module.
#include <curl/curl.h>

namespace tv {

/// libcurl, opened the first time a web request is sent. libcurl brings its TLS,
/// Kerberos, LDAP and SSH stacks (some thirty libraries that take start-up time and
/// memory), and most runs send nothing early or at all, so the program does not link
/// it; the functions the net module calls are looked up here instead.
class CurlLibrary {
public:
    /// The loaded library with curl_global_init done, or null (logged once) when it
    /// cannot be opened; requests then fail as transport errors.
    static const CurlLibrary* Get();

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_escape) easy_escape = nullptr;
    decltype(&::curl_free) free = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_dup) url_dup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;

private:
    CurlLibrary() = default;
    bool Load();
};

}  // namespace tv
