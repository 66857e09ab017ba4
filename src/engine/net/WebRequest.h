#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tv {

class WebRequestQueue;

/// How a request ended. `Pending` until it is done.
enum class WebResult {
    Pending,
    Success,         ///< transfer complete and a 2xx status
    HttpError,       ///< transfer complete, status outside 2xx (body still readable)
    TransportError,  ///< connection, TLS, timeout, size cap, dropped body...
    Refused,         ///< never sent: the URL or a header broke our rules
    Cancelled,       ///< Cancel() was called before it ended
};

/// One HTTP(S) request. Build it with Get/PostForm, set headers and limits, then hand it
/// to WebRequestQueue::Send; it makes progress only while the queue is polled.
///
/// Only https:// URLs go out to the network, always with peer and host verification.
/// http:// is accepted for loopback hosts alone (127.0.0.0/8, localhost, [::1]) so local
/// tools and tests can run without certificates; any other URL fails at Send.
///
/// Shared ownership lets a routine keep awaiting it (IsDone) while the queue drives it.
class WebRequest {
public:
    using Field = std::pair<std::string, std::string>;
    using Completion = std::function<void(WebRequest&)>;

    static constexpr std::size_t kDefaultMaxReplyBytes = 64u * 1024u * 1024u;

    static std::shared_ptr<WebRequest> Get(std::string url);
    /// POST of an application/x-www-form-urlencoded body; fields go out in this order.
    static std::shared_ptr<WebRequest> PostForm(std::string url, std::vector<Field> fields);
    /// A request that has already ended with this reply and was never sent: a 2xx status
    /// reads as Success, any other as HttpError, as a finished transfer would. Lets the
    /// readers of replies be checked (tests, fuzzing) without a server.
    static std::shared_ptr<WebRequest> Answered(long status, std::string body,
                                                std::int64_t declaredLength = -1);

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Setup; ignored once the request has been sent.
    void SetHeader(std::string name, std::string value);
    void AddField(std::string name, std::string value);
    void SetMaxReplyBytes(std::size_t bytes);
    /// Whole-transfer limit (default 60 s); the connect phase alone is limited to 15 s.
    void SetTimeout(std::chrono::milliseconds timeout);
    /// Ends the request as a TransportError when no reply byte has arrived for this long
    /// (measured on the wall clock at each Poll). 0, the default, turns it off.
    void SetStallTimeout(std::chrono::milliseconds timeout);
    /// Trust this PEM bundle instead of the system store (a private server's CA).
    void SetCaFile(std::string path);
    /// Called once from WebRequestQueue::Poll when the request ends, never after Cancel.
    void SetOnComplete(Completion callback);

    /// Stops the transfer (the connection is dropped on the next Poll). No-op when done.
    void Cancel();

    bool IsDone() const;
    bool Succeeded() const;
    WebResult result() const;
    /// 0..1, never decreasing; 1 only after success. Stays 0 while the length is unknown.
    float progress() const;
    /// Last HTTP status received, 0 if none.
    long status() const;
    /// Why it failed; empty while pending or after success.
    const std::string& error() const;
    /// It failed because the whole-transfer limit or the stall limit ran out.
    bool timedOut() const;
    /// Body bytes received so far (the count survives a failure; the body does not).
    std::size_t receivedBytes() const;
    /// The length the reply announced (Content-Length), or -1 when it gave none.
    std::int64_t declaredLength() const;
    std::string_view text() const;
    std::span<const std::uint8_t> bytes() const;
    const std::string& url() const;

private:
    friend class WebRequestQueue;
    struct Impl;
    WebRequest();
    std::unique_ptr<Impl> impl_;
};

}  // namespace tv
