#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/services/http_client.h"
#include "platform/services/main_thread_queue.h"

namespace Orvane::Services {

// HttpClient on libcurl: one network thread runs every transfer; answers go through the game's
// main-thread queue. No redirects are followed, answers are capped at 1 MiB, and an address the
// url policy refuses is answered with a failure without leaving the machine.
class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(MainThreadQueue queue);
    ~CurlHttpClient() override;  // ends the thread; transfers still running are dropped unanswered
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, Engine::Lifetime lifetime,
              std::function<void(HttpResponse)> onDone) override;
    std::size_t inFlight() const override { return *inFlight_; }

    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;
    struct Transfer;  // one request on the network thread

private:
    void Run();
    void Start(std::unique_ptr<Transfer> transfer);
    void Finish(Transfer* transfer, HttpResponse response);

    MainThreadQueue queue_;
    std::shared_ptr<std::atomic<std::size_t>> inFlight_ = std::make_shared<std::atomic<std::size_t>>(0);
    void* multi_ = nullptr;  // CURLM*
    std::mutex mutex_;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::vector<std::unique_ptr<Transfer>> running_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace Orvane::Services
