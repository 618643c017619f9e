#pragma once

#include <curl/curl.h>

namespace tavrik {

/// Each function of the transfer library that the transfers call.
// clang-format off
#define TAVRIK_CURL_FUNCTIONS(Function) \
    Function(curl_global_init)          \
    Function(curl_easy_init)            \
    Function(curl_easy_cleanup)         \
    Function(curl_easy_setopt)          \
    Function(curl_easy_perform)         \
    Function(curl_easy_getinfo)         \
    Function(curl_easy_nextheader)      \
    Function(curl_easy_strerror)        \
    Function(curl_mime_init)            \
    Function(curl_mime_free)            \
    Function(curl_mime_addpart)         \
    Function(curl_mime_name)            \
    Function(curl_mime_data)            \
    Function(curl_mime_filename)        \
    Function(curl_mime_type)            \
    Function(curl_slist_append)         \
    Function(curl_slist_free_all)       \
    Function(curl_multi_init)           \
    Function(curl_multi_setopt)         \
    Function(curl_multi_add_handle)     \
    Function(curl_multi_remove_handle)  \
    Function(curl_multi_perform)        \
    Function(curl_multi_poll)           \
    Function(curl_multi_wakeup)         \
    Function(curl_multi_info_read)
// clang-format on

/// The transfer library's functions. The program does not link it: with what it needs in turn (its secure sockets,
/// name lookups and logins) it is a fifth of the libraries that every start would load and bind, while only a
/// transfer calls it.
struct CurlLibrary {
#define TAVRIK_CURL_FUNCTION(name) decltype(&::name) name = nullptr;
    TAVRIK_CURL_FUNCTIONS(TAVRIK_CURL_FUNCTION)
#undef TAVRIK_CURL_FUNCTION
};

/// The library, loaded at the first call from any thread. Fails with an IoError that names what is
/// missing, at every call, where the machine lacks it.
const CurlLibrary& Curl();

}  // namespace tavrik
