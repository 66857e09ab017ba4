/*
 * Drives web requests on one curl multi handle, with no thread of its own: transfers advance only
 * inside Poll. Send checks and configures a request, then puts it in the active list, or in the
 * ended list when it cannot start. Poll drops cancelled transfers, lets curl work, moves finished
 * and stalled requests from active to ended, and runs the callbacks last. The curl callbacks write
 * straight into the request's Impl, so a request has to stay in the active list for as long as its
 * handle is attached.
 */
#include "engine/net/WebRequestQueue.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/net/WebRequestImpl.h"

namespace tv {
namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, so a plain char above 127 must pass through
    // unsigned char first.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strict dotted quad: exactly four decimal parts of 0..255, no leading zeros games.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    std::size_t i = 0;
    // The <= lets a trailing dot yield one more, empty part: "127.0.0.1." has size 10, i becomes
    // 10, and the empty part is rejected below.
    while (i <= host.size()) {
        std::size_t end = host.find('.', i);
        if (end == std::string_view::npos) end = host.size();
        std::string_view part = host.substr(i, end - i);
        // Three digits at most also keeps value at 999 or less, so it cannot overflow.
        if (part.empty() || part.size() > 3) return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        // Some address parsers read a leading zero as octal, so "010" could mean 8 elsewhere; such
        // spellings are refused instead of interpreted.
        if (value > 255 || (part.size() > 1 && part[0] == '0')) return false;
        if (parts == 0) first = value;
        ++parts;
        i = end + 1;
        if (end == host.size()) break;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(std::string_view rawHost) {
    const std::string host = Lower(rawHost);
    // curl returns an IPv6 host with its brackets, so the comparison includes them.
    return host == "localhost" || host == "[::1]" || IsLoopbackIpv4(host);
}

std::string GetPart(const CurlLibrary& c, CURLU* u, CURLUPart part) {
    char* value = nullptr;
    // An absent part and a failed lookup both come back as an empty string.
    if (c.url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out(value);
    // The string was allocated by curl and must be released by curl's own free.
    c.free(value);
    return out;
}

// The URL with credentials, query and fragment removed: what may appear in a log line.
std::string LogSafeUrl(const CurlLibrary& c, CURLU* u) {
    // Works on a duplicate because the original handle is the one the transfer will use; setting a
    // part to null removes it.
    CURLU* copy = c.url_dup(u);
    if (!copy) return "(url)";
    c.url_set(copy, CURLUPART_USER, nullptr, 0);
    c.url_set(copy, CURLUPART_PASSWORD, nullptr, 0);
    c.url_set(copy, CURLUPART_QUERY, nullptr, 0);
    c.url_set(copy, CURLUPART_FRAGMENT, nullptr, 0);
    std::string out = GetPart(c, copy, CURLUPART_URL);
    c.url_cleanup(copy);
    return out;
}

bool IsTokenChar(unsigned char c) {
    // Drops control bytes, space, DEL and everything above ASCII; the separators below are not
    // allowed in an HTTP header name either.
    if (c <= 32 || c >= 127) return false;
    return std::string_view("()<>@,;:\\\"/[]?={}").find(static_cast<char>(c)) == std::string_view::npos;
}

// A line break in a value would end the header early and let the rest pass as another header, and
// a NUL would cut the C string given to curl. An empty value is allowed, an empty name is not.
bool ValidHeader(const WebRequest::Field& h) {
    if (h.first.empty()) return false;
    for (unsigned char c : h.first)
        if (!IsTokenChar(c)) return false;
    for (unsigned char c : h.second)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// Joins the escaped pairs in order: {"a", "x y"} and {"b", ""} become "a=x%20y&b=". For a length
// of 0 curl falls back to strlen, which still finds an empty string because std::string data ends
// in a NUL.
std::string EncodeForm(const CurlLibrary& c, CURL* easy, const std::vector<WebRequest::Field>& fields) {
    std::string body;
    for (const WebRequest::Field& f : fields) {
        if (!body.empty()) body += '&';
        char* name = c.easy_escape(easy, f.first.data(), static_cast<int>(f.first.size()));
        char* value = c.easy_escape(easy, f.second.data(), static_cast<int>(f.second.size()));
        if (name) body += name;
        body += '=';
        if (value) body += value;
        c.free(name);
        c.free(value);
    }
    return body;
}

}  // namespace

struct WebRequestQueue::Impl {
    const CurlLibrary* curl = nullptr;  // set with multi, by the first request
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<WebRequest>> active;
    // Ended since the last Poll, refused ones included: their callbacks run in Poll.
    std::vector<std::shared_ptr<WebRequest>> ended;

    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* impl = static_cast<WebRequest::Impl*>(user);
        const std::size_t n = size * count;
        // Compares with the room left instead of adding sizes, so nothing overflows; min keeps the
        // subtraction from wrapping. With a cap of 100 and 90 bytes held, a chunk of 10 fits and
        // one of 11 aborts.
        if (n > impl->maxReplyBytes - std::min(impl->maxReplyBytes, impl->body.size())) {
            // Lets Finish tell this abort from other write errors.
            impl->overCap = true;
            return 0;  // aborts the transfer with a write error
        }
        impl->body.append(data, n);
        impl->received += n;
        return n;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* impl = static_cast<WebRequest::Impl*>(user);
        // A non-zero return makes curl abort the transfer.
        if (impl->cancelRequested) return 1;
        if (dlTotal > 0) {
            // Held below 1 until the transfer is known to have succeeded.
            float p = static_cast<float>(static_cast<double>(dlNow) / static_cast<double>(dlTotal));
            // 50 of 200 bytes gives 0.25, and 200 of 200 gives 0.99. The max below keeps the value
            // from falling when a later ratio is smaller.
            p = std::clamp(p, 0.0f, 0.99f);
            impl->progress = std::max(impl->progress, p);
        }
        return 0;
    }

    // Clears the body but leaves the received count. The log URL is still empty when a request
    // fails before its URL was parsed, hence the placeholder.
    static void Fail(WebRequest::Impl& r, WebResult result, std::string error) {
        r.result = result;
        r.error = std::move(error);
        r.body.clear();
        Log::Warning("web request " + (r.logUrl.empty() ? std::string("(refused url)") : r.logUrl) +
                     " failed: " + r.error);
    }

    // Sets up the easy handle; returns an error text when the request must be refused.
    static std::string Prepare(const CurlLibrary& c, WebRequest::Impl& r) {
        // c_str() would stop at the NUL, so curl would see a shorter URL than the one stored.
        if (r.url.find('\0') != std::string::npos) return "URL contains a NUL byte";
        r.curlUrl = c.url();
        if (!r.curlUrl) return "out of memory";
        // The same parsed handle is checked here and given to the transfer below, so the host that
        // was checked is the host that is contacted. Without a flag for a default scheme, a URL
        // lacking one fails here.
        if (c.url_set(r.curlUrl, CURLUPART_URL, r.url.c_str(), 0) != CURLUE_OK) return "malformed URL";
        r.logUrl = LogSafeUrl(c, r.curlUrl);
        const std::string scheme = Lower(GetPart(c, r.curlUrl, CURLUPART_SCHEME));
        const bool loopback = IsLoopbackHost(GetPart(c, r.curlUrl, CURLUPART_HOST));
        if (scheme == "http") {
            if (!loopback) return "plain http is allowed for loopback hosts only";
        } else if (scheme != "https") {
            return "unsupported URL scheme";
        }
        for (const WebRequest::Field& h : r.headers)
            if (!ValidHeader(h)) return "invalid header";

        // Created only after the URL and header checks, so a request refused by them never has an
        // easy handle.
        r.easy = c.easy_init();
        if (!r.easy) return "out of memory";
        CURL* e = r.easy;
        // curl keeps using this URL handle, so it must outlive the easy handle; ReleaseCurl frees
        // them in that order.
        c.easy_setopt(e, CURLOPT_CURLU, r.curlUrl);
        c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, scheme.c_str());
        c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        c.easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        // A redirect to plain http is not followed, even when the request itself began as http on
        // a loopback host.
        c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        // "*" turns proxies off for loopback hosts, so a proxy set in the environment does not
        // receive local requests.
        if (loopback) c.easy_setopt(e, CURLOPT_NOPROXY, "*");
        c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        // The value 2 requires the certificate to match the host name.
        c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Sets the lowest version accepted; newer ones can still be negotiated.
        c.easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!r.caFile.empty()) c.easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
        c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        c.easy_setopt(e, CURLOPT_USERAGENT, "Tovanel");
        // curl reads 0 as no limit, so zero and negative timeouts become 1 ms. The default 60000
        // gives a connect limit of 15000, while a timeout of 5000 limits both to 5000.
        const long timeoutMs = static_cast<long>(std::max<long long>(1, r.timeout.count()));
        c.easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
        c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 15000L));
        // Stops a reply whose announced length is over the cap before its body arrives; OnBody
        // covers replies that announce none.
        c.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxReplyBytes));
        c.easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
        c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        // curl keeps this raw pointer. The Impl sits behind a unique_ptr, so its address stays the
        // same for the life of the request.
        c.easy_setopt(e, CURLOPT_WRITEDATA, &r);
        c.easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        c.easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        c.easy_setopt(e, CURLOPT_XFERINFODATA, &r);
        c.easy_setopt(e, CURLOPT_PRIVATE, &r);

        for (const WebRequest::Field& h : r.headers) {
            // "Name;" is curl's way to send a header with an empty value.
            std::string line = h.second.empty() ? h.first + ";" : h.first + ": " + h.second;
            // On failure append returns null and leaves the old list intact, so headerList is
            // replaced only afterwards and ReleaseCurl can still free it.
            curl_slist* next = c.slist_append(r.headerList, line.c_str());
            if (!next) return "out of memory";
            r.headerList = next;
        }
        if (r.headerList) c.easy_setopt(e, CURLOPT_HTTPHEADER, r.headerList);

        if (r.method == WebRequest::Impl::Method::Post) {
            // curl does not copy POSTFIELDS, so the encoded body is kept in the request until the
            // transfer ends.
            r.postBody = EncodeForm(c, e, r.fields);
            c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.postBody.size()));
            c.easy_setopt(e, CURLOPT_POSTFIELDS, r.postBody.c_str());
        }
        return {};
    }

    void Finish(CURL* easy, CURLcode code) {
        auto it = std::find_if(active.begin(), active.end(),
                               [&](const std::shared_ptr<WebRequest>& q) { return q->impl_->easy == easy; });
        if (it == active.end()) return;
        // Holds a reference across the erase, which may otherwise drop the last one and destroy
        // the request while r is in use.
        std::shared_ptr<WebRequest> request = *it;
        active.erase(it);
        WebRequest::Impl& r = *request->impl_;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        curl_off_t length = -1;
        if (curl->easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
            r.declaredLength = static_cast<std::int64_t>(length);
        // The handle has to leave the multi handle before ReleaseCurl cleans it up, and the
        // getinfo calls above need it still alive.
        curl->multi_remove_handle(multi, easy);

        // Tested first because an abort by OnBody arrives as a general write error, which would
        // hide the real cause.
        if (r.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            Fail(r, WebResult::TransportError,
                 "reply larger than " + std::to_string(r.maxReplyBytes) + " bytes");
        } else if (code != CURLE_OK) {
            r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
            Fail(r, WebResult::TransportError, r.errorBuffer[0] ? r.errorBuffer : curl->easy_strerror(code));
        } else if (r.status < 200 || r.status > 299) {
            // Does not go through Fail, which would clear the body; the text of an error reply
            // stays readable.
            r.result = WebResult::HttpError;
            r.error = "HTTP status " + std::to_string(r.status);
            Log::Warning("web request " + r.logUrl + " failed: " + r.error);
        } else {
            r.result = WebResult::Success;
            r.progress = 1.0f;
        }
        r.ReleaseCurl();
        ended.push_back(std::move(request));  // callback phase picks it up
    }

    // A reply that stops sending is dropped here rather than left to the whole-transfer
    // limit, which has to allow for large files on slow links.
    void WatchStalls() {
        // Byte counts are compared between polls: with a limit of 5000 ms, a request whose count
        // has not moved for 5 s is ended, and any change restarts the wait. The time before the
        // first byte counts as well, since Send sets lastActivity.
        const auto now = std::chrono::steady_clock::now();
        std::erase_if(active, [&](const std::shared_ptr<WebRequest>& request) {
            WebRequest::Impl& r = *request->impl_;
            if (r.stallTimeout.count() <= 0) return false;
            if (r.received != r.watchedBytes) {
                r.watchedBytes = r.received;
                r.lastActivity = now;
                return false;
            }
            if (now - r.lastActivity < r.stallTimeout) return false;
            Detach(r);
            r.timedOut = true;
            Fail(r, WebResult::TransportError,
                 "no data for " + std::to_string(r.stallTimeout.count()) + " ms");
            // Copied into ended before returning true, which removes the entry in active.
            ended.push_back(request);
            return true;
        });
    }

    void Detach(WebRequest::Impl& r) {
        // Removal comes before cleanup, as curl requires; a request whose handle is already
        // released passes through unharmed.
        if (r.easy && multi) curl->multi_remove_handle(multi, r.easy);
        r.ReleaseCurl();
    }
};

WebRequestQueue::WebRequestQueue() : impl_(std::make_unique<Impl>()) {}

// Active requests can outlive the queue through other owners, so each is detached and given a
// final result that ends any wait on IsDone. Callbacks are dropped without being called, and the
// multi handle goes last, after its transfers have left it.
WebRequestQueue::~WebRequestQueue() {
    for (const std::shared_ptr<WebRequest>& request : impl_->active) {
        WebRequest::Impl& r = *request->impl_;
        impl_->Detach(r);
        r.onComplete = nullptr;
        // A cancelled request that no Poll has removed yet keeps its Cancelled result.
        if (r.result == WebResult::Pending) {
            r.result = WebResult::TransportError;
            r.error = "request queue closed";
            r.body.clear();
        }
    }
    if (impl_->multi) impl_->curl->multi_cleanup(impl_->multi);
}

std::shared_ptr<WebRequest> WebRequestQueue::Send(std::shared_ptr<WebRequest> request) {
    if (!request || request->impl_->sent) return request;
    WebRequest::Impl& r = *request->impl_;
    r.sent = true;
    // Cancelled before sending: it already has its result and joins neither list, so no callback
    // follows.
    if (r.cancelRequested) return request;
    if (!impl_->multi) {
        // The first request loads the library.
        impl_->curl = CurlLibrary::Get();
        // When the library cannot be loaded multi stays null, and this and later requests are
        // refused below.
        if (impl_->curl) impl_->multi = impl_->curl->multi_init();
    }
    std::string refusal = impl_->multi ? Impl::Prepare(*impl_->curl, r) : std::string("no transfer engine");
    if (!refusal.empty()) {
        r.ReleaseCurl();
        Impl::Fail(r, WebResult::Refused, refusal);
        // The callback of a refused request waits for the next Poll, so Send never calls back into
        // its caller.
        impl_->ended.push_back(request);
        return request;
    }
    if (impl_->curl->multi_add_handle(impl_->multi, r.easy) != CURLM_OK) {
        r.ReleaseCurl();
        Impl::Fail(r, WebResult::TransportError, "could not start transfer");
        impl_->ended.push_back(request);
        return request;
    }
    // Starts the stall clock; a default time point would make the first check see a huge gap.
    r.lastActivity = std::chrono::steady_clock::now();
    impl_->active.push_back(request);
    return request;
}

std::shared_ptr<WebRequest> WebRequestQueue::Get(std::string url,
                                                 std::vector<std::pair<std::string, std::string>> headers) {
    auto request = WebRequest::Get(std::move(url));
    // Goes through SetHeader, so a name given twice keeps only its last value.
    for (auto& h : headers) request->SetHeader(std::move(h.first), std::move(h.second));
    return Send(std::move(request));
}

std::shared_ptr<WebRequest> WebRequestQueue::PostForm(
    std::string url, std::vector<WebRequest::Field> fields,
    std::vector<std::pair<std::string, std::string>> headers) {
    auto request = WebRequest::PostForm(std::move(url), std::move(fields));
    for (auto& h : headers) request->SetHeader(std::move(h.first), std::move(h.second));
    return Send(std::move(request));
}

void WebRequestQueue::Poll() {
    Impl& q = *impl_;
    // Cancelled transfers leave first, so their connections close now.
    std::erase_if(q.active, [&](const std::shared_ptr<WebRequest>& request) {
        if (!request->impl_->cancelRequested) return false;
        // The result was already set by Cancel, so the request leaves without entering ended.
        q.Detach(*request->impl_);
        return true;
    });

    if (q.multi && !q.active.empty()) {
        int running = 0;
        // Does the work that is ready and returns without waiting for the network.
        q.curl->multi_perform(q.multi, &running);
        int left = 0;
        while (CURLMsg* msg = q.curl->multi_info_read(q.multi, &left)) {
            // The result code is passed by value because the message is no longer valid once
            // Finish removes the handle.
            if (msg->msg == CURLMSG_DONE) q.Finish(msg->easy_handle, msg->data.result);
        }
        // Runs after multi_perform, so bytes that arrived during a long gap between polls are
        // counted before the request is judged stalled.
        q.WatchStalls();
    }

    // Callbacks last: they may send or cancel requests, which only touches the lists above.
    std::vector<std::shared_ptr<WebRequest>> finished;
    // Swapping first means a callback that sends a request which is refused adds to the emptied
    // list, not the one being walked; its own callback runs in the next Poll.
    finished.swap(q.ended);
    for (const std::shared_ptr<WebRequest>& request : finished) {
        // Moved out before the call, so it runs once and its captures are released after this
        // turn, even if they include the request itself.
        WebRequest::Completion callback = std::move(request->impl_->onComplete);
        request->impl_->onComplete = nullptr;
        if (callback && request->result() != WebResult::Cancelled) callback(*request);
    }
}

std::size_t WebRequestQueue::ActiveCount() const {
    // Leaves out ended requests still waiting for their callback, but counts a cancelled one until
    // the next Poll.
    return impl_->active.size();
}

}  // namespace tv
