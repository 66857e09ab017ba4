#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace tv {

/// Drives every web request of the program without threads: the frame loop calls Poll()
/// once per frame, which moves all transfers forward without blocking and delivers the
/// completion callbacks of those that ended. One queue per program.
///
/// The queue keeps a request alive while it runs, so a fire-and-forget request still
/// completes. Destroying the queue ends what is still running as a TransportError.
class WebRequestQueue {
public:
    WebRequestQueue();
    ~WebRequestQueue();
    WebRequestQueue(const WebRequestQueue&) = delete;
    WebRequestQueue& operator=(const WebRequestQueue&) = delete;

    /// Starts the request and returns it. A refused URL or header makes it done at once
    /// (its callback still waits for the next Poll). Sending a request twice is ignored.
    std::shared_ptr<WebRequest> Send(std::shared_ptr<WebRequest> request);

    std::shared_ptr<WebRequest> Get(std::string url,
                                    std::vector<std::pair<std::string, std::string>> headers = {});
    std::shared_ptr<WebRequest> PostForm(std::string url, std::vector<WebRequest::Field> fields,
                                         std::vector<std::pair<std::string, std::string>> headers = {});

    /// Non-blocking step of every transfer; then completion callbacks run. A callback may
    /// send or cancel requests.
    void Poll();

    /// Requests sent and not yet finished (cancelled ones leave on the next Poll).
    std::size_t ActiveCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
