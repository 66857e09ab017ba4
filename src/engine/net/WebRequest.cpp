/*
 * Builds requests and exposes their outcome through an Impl that WebRequestQueue writes to
 * directly. Most setters work until Send marks the request sent; after that the queue fills in
 * status, body and result while the getters read the same fields. A result other than Pending is
 * what marks the request as done.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/WebRequestImpl.h"

namespace tv {

WebRequest::WebRequest() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    // make_shared cannot reach the private constructor, hence the plain new.
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->impl_->url = std::move(url);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::PostForm(std::string url, std::vector<Field> fields) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    request->impl_->method = Impl::Method::Post;
    request->impl_->url = std::move(url);
    request->impl_->fields = std::move(fields);
    return request;
}

std::shared_ptr<WebRequest> WebRequest::Answered(long status, std::string body, std::int64_t declaredLength) {
    std::shared_ptr<WebRequest> request(new WebRequest());
    Impl& r = *request->impl_;
    // Marked sent so that setters ignore it and Send hands it back untouched.
    r.sent = true;
    r.status = status;
    // Read before the next line moves the body away.
    r.received = body.size();
    r.body = std::move(body);
    r.declaredLength = declaredLength;
    if (status >= 200 && status <= 299) {
        r.result = WebResult::Success;
        r.progress = 1.0f;
    } else {
        r.result = WebResult::HttpError;
        r.error = "HTTP status " + std::to_string(status);
    }
    return request;
}

void WebRequest::SetHeader(std::string name, std::string value) {
    if (!impl_->Editable()) return;
    for (Field& h : impl_->headers) {
        // The match is case-sensitive, so "Accept" and "accept" stay two headers; an equal name
        // keeps its place and takes the new value.
        if (h.first == name) {
            h.second = std::move(value);
            return;
        }
    }
    impl_->headers.emplace_back(std::move(name), std::move(value));
}

void WebRequest::AddField(std::string name, std::string value) {
    if (!impl_->Editable()) return;
    // Adding a field turns a request made with Get into a POST.
    impl_->method = Impl::Method::Post;
    impl_->fields.emplace_back(std::move(name), std::move(value));
}

void WebRequest::SetMaxReplyBytes(std::size_t bytes) {
    if (impl_->Editable()) impl_->maxReplyBytes = bytes;
}

void WebRequest::SetTimeout(std::chrono::milliseconds timeout) {
    if (impl_->Editable()) impl_->timeout = timeout;
}

void WebRequest::SetStallTimeout(std::chrono::milliseconds timeout) {
    if (impl_->Editable()) impl_->stallTimeout = timeout;
}

void WebRequest::SetCaFile(std::string path) {
    if (impl_->Editable()) impl_->caFile = std::move(path);
}

void WebRequest::SetOnComplete(Completion callback) {
    impl_->onComplete = std::move(callback);
}

void WebRequest::Cancel() {
    // The result changes at once, but the curl handle stays attached until the queue's next Poll
    // or its destructor. A request cancelled before Send is never started.
    if (impl_->result != WebResult::Pending) return;
    impl_->cancelRequested = true;
    impl_->result = WebResult::Cancelled;
    impl_->error = "cancelled";
    impl_->body.clear();
    // Dropping the callback here also breaks any cycle through captured pointers.
    impl_->onComplete = nullptr;
}

bool WebRequest::IsDone() const {
    return impl_->result != WebResult::Pending;
}
bool WebRequest::Succeeded() const {
    return impl_->result == WebResult::Success;
}
WebResult WebRequest::result() const {
    return impl_->result;
}
float WebRequest::progress() const {
    return impl_->progress;
}
long WebRequest::status() const {
    return impl_->status;
}
const std::string& WebRequest::error() const {
    return impl_->error;
}
bool WebRequest::timedOut() const {
    return impl_->timedOut;
}
std::size_t WebRequest::receivedBytes() const {
    return impl_->received;
}
std::int64_t WebRequest::declaredLength() const {
    return impl_->declaredLength;
}
std::string_view WebRequest::text() const {
    return impl_->body;
}

std::span<const std::uint8_t> WebRequest::bytes() const {
    // A view into the body, not a copy: it must not outlive the request or a Cancel that clears
    // the body.
    return {reinterpret_cast<const std::uint8_t*>(impl_->body.data()), impl_->body.size()};
}

const std::string& WebRequest::url() const {
    return impl_->url;
}

}  // namespace tv
