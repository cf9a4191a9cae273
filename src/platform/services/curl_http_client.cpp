/*
 * Carries out HTTP requests on a worker thread around one curl multi handle. Send puts a transfer
 * in incoming_ under mutex_ and wakes the worker; Run takes the batch, Start sets up each handle,
 * and Finish posts the outcome to the queue. While the worker runs, other threads touch multi_
 * just to wake it, and running_ belongs to the worker until the destructor has joined it.
 */
#include "platform/services/curl_http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/services/http_url_policy.h"

namespace Orvane::Services {

// Curl keeps raw pointers to this object, its error buffer and its request body, so it must stay
// at one address until its handle has left the multi handle.
struct CurlHttpClient::Transfer {
    HttpRequest request;
    Engine::Lifetime lifetime;
    std::function<void(HttpResponse)> onDone;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string answer;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

std::once_flag g_curlInit;

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    const std::size_t bytes = size * count;
    // Checked before appending, so exactly 1 MiB still fits. The flag lets Run tell this case from
    // other write errors.
    if (transfer->answer.size() + bytes > CurlHttpClient::kMaxAnswerBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient(MainThreadQueue queue) : queue_(std::move(queue)) {
    // Curl's global set-up is shared by the process, so it runs once however many clients are
    // made.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
    // Started last, because Run uses multi_ at once.
    thread_ = std::thread([this] { Run(); });
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without this the worker could sleep in its poll for up to a second before seeing stopping_.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    thread_.join();
    // After the join nobody else uses these handles. They have to leave the multi handle before
    // ~Transfer cleans them up.
    for (auto& t : running_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    running_.clear();
    incoming_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Send(HttpRequest request, Engine::Lifetime lifetime,
                          std::function<void(HttpResponse)> onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->lifetime = std::move(lifetime);
    transfer->onDone = std::move(onDone);
    // Counted before the worker can see the transfer; otherwise a quick failure could take the
    // unsigned count below zero.
    ++*inFlight_;
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(transfer));
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlHttpClient::Finish(Transfer* transfer, HttpResponse response) {
    // The count drops when the answer is handed over, whether or not its owner still lives.
    auto counter = inFlight_;
    auto done = std::move(transfer->onDone);
    // Copied into the closure and checked when it runs, since the owner may die while the answer
    // waits in the queue.
    auto lifetime = transfer->lifetime;
    const bool posted =
        queue_.Post([counter, lifetime, done = std::move(done), response = std::move(response)] {
            --*counter;
            if (lifetime.Alive() && done) done(response);
        });
    // With the post refused, the count is dropped here instead of in the closure.
    if (!posted) --*inFlight_;
}

void CurlHttpClient::Start(std::unique_ptr<Transfer> transfer) {
    const HttpRequest& r = transfer->request;
    // Refused before a handle exists; the transfer is freed on return, after Finish has taken its
    // callback.
    if (const std::string refusal = UrlRefusal(r.url); !refusal.empty()) {
        Finish(transfer.get(), {false, 0, "", "address refused: " + refusal});
        return;
    }
    CURL* easy = curl_easy_init();
    if (!easy) {
        Finish(transfer.get(), {false, 0, "", "no transfer handle"});
        return;
    }
    transfer->easy = easy;
    for (const auto& [name, value] : r.headers)
        transfer->headers = curl_slist_append(transfer->headers, (name + ": " + value).c_str());
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address UrlRefusal has not checked, so a 3xx comes back as an
    // ordinary status.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Curl must not use signals for timeouts in a program with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    // Connecting gets at most five seconds: a timeout of 30000 gives 5000, one of 2000 stays 2000.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(std::min<long long>(r.timeout.count(), 5000)));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    // Lets Run find the transfer again from a finished handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (r.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // The explicit size allows zero bytes in the body. Curl does not copy the body, so the
        // request has to outlive the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r.body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    running_.push_back(std::move(transfer));
}

void CurlHttpClient::Run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        std::deque<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            // Swapping empties the queue in one step, so Send does not wait while curl works.
            fresh.swap(incoming_);
        }
        for (auto& t : fresh) Start(std::move(t));
        int still = 0;
        curl_multi_perform(multi, &still);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            HttpResponse response;
            // An HTTP error such as 404 also lands here: transported is true and status tells the
            // rest.
            if (msg->data.result == CURLE_OK) {
                response.transported = true;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &response.status);
                response.body = std::move(t->answer);
            } else {
                response.error = t->tooLarge
                                     ? "answer larger than 1 MiB"
                                     : (t->error[0] ? t->error : curl_easy_strerror(msg->data.result));
            }
            // The message is no longer valid after this call, so its result is read above. Erasing
            // from running_ comes last because it frees t.
            curl_multi_remove_handle(multi, msg->easy_handle);
            Finish(t, std::move(response));
            running_.erase(
                std::find_if(running_.begin(), running_.end(), [t](const auto& p) { return p.get() == t; }));
        }
        // Sleeps until there is traffic, a wakeup or a second has passed. A wakeup sent just
        // before the call makes it return at once, so a new request is not missed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

}  // namespace Orvane::Services
