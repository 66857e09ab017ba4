#pragma once
// Private to the net module: the state behind a WebRequest, shared by WebRequest.cpp and
// WebRequestQueue.cpp. Game code includes WebRequest.h only.
#include <chrono>
#include <string>
#include <vector>

#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequest.h"

namespace tv {

struct WebRequest::Impl {
    enum class Method { Get, Post };

    // Setup
    Method method = Method::Get;
    std::string url;
    std::vector<Field> headers;
    std::vector<Field> fields;
    std::size_t maxReplyBytes = kDefaultMaxReplyBytes;
    std::chrono::milliseconds timeout{60000};
    std::chrono::milliseconds stallTimeout{0};
    std::string caFile;
    Completion onComplete;

    // Outcome
    bool sent = false;
    bool cancelRequested = false;
    WebResult result = WebResult::Pending;
    long status = 0;
    std::string error;
    std::string body;
    float progress = 0.0f;
    bool overCap = false;
    bool timedOut = false;
    std::size_t received = 0;
    std::int64_t declaredLength = -1;
    // Stall watch: the byte count seen at the last Poll and when it last moved.
    std::size_t watchedBytes = 0;
    std::chrono::steady_clock::time_point lastActivity{};
    std::string logUrl;  // without query, fragment or credentials: safe to log

    // Transfer, alive between Send and the end
    CURL* easy = nullptr;
    CURLU* curlUrl = nullptr;
    curl_slist* headerList = nullptr;
    std::string postBody;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Impl() { ReleaseCurl(); }

    void ReleaseCurl() {
        // Any of these exists only once the library was loaded.
        if (const CurlLibrary* c = (easy || curlUrl || headerList) ? CurlLibrary::Get() : nullptr) {
            if (easy) c->easy_cleanup(easy);
            if (curlUrl) c->url_cleanup(curlUrl);
            if (headerList) c->slist_free_all(headerList);
        }
        easy = nullptr;
        curlUrl = nullptr;
        headerList = nullptr;
    }

    bool Editable() const { return !sent; }
};

}  // namespace tv
