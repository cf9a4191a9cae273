// The game's HTTP port on libcurl, against the real local cloud and a server that never answers.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "cloud_fixture.h"
#include "platform/engine/world.h"
#include "platform/headless/headless_runner.h"
#include "platform/services/curl_http_client.h"
#include "platform/services/http_url_policy.h"

namespace CloudTest {
namespace {

using Orvane::Services::CurlHttpClient;
using Orvane::Services::HttpRequest;
using Orvane::Services::HttpResponse;
using Orvane::Services::MainThreadQueue;

// A listening socket on loopback that accepts nothing: every request to it hangs.
class SilentServer {
public:
    // Listening without ever calling accept is enough: the kernel completes the TCP handshake
    // itself, up to the backlog of 16, so a client connects and sends its request, then waits for
    // a reply nobody writes.
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // sin_port is still zero here, which asks the kernel for any free port. That is why
        // getsockname has to follow, to learn which one it gave.
        bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(fd_, 16);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class HttpClientTest : public CloudFixture {
protected:
    // Runs frames until `done` or the wall-clock bound; true when done.
    template <class Done>
    bool FramesUntil(Done done, std::chrono::milliseconds bound = std::chrono::seconds(15)) {
        // The steady clock keeps the bound right even if the system's wall time is adjusted during
        // the wait.
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runner.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met by the very last frame still counts
        // as done.
        return done();
    }
    // Turns the asynchronous Send into a blocking call by running frames on this thread until the
    // callback has filled `answer`. Should the wait run out, the test is marked failed and the
    // caller gets a default response, so its own checks can still run.
    HttpResponse Exchange(CurlHttpClient& client, HttpRequest request) {
        std::optional<HttpResponse> answer;
        const auto gameThread = std::this_thread::get_id();
        client.Send(std::move(request), {}, [&](HttpResponse r) {
            EXPECT_EQ(std::this_thread::get_id(), gameThread);
            answer = std::move(r);
        });
        EXPECT_TRUE(FramesUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    // Declared before the runner, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    Engine::World world;
    Engine::HeadlessRunner runner{world};
};

TEST_F(HttpClientTest, TalksToTheCloudAndAnswersOnTheGamesThread) {
    CurlHttpClient client(MainThreadQueue::Current());
    const Player p = NewPlayer("http");
    HttpRequest save{"POST",
                     Url() + "/rest/v1/rpc/save_progress",
                     {{"Authorization", "Bearer " + p.token}, {"Content-Type", "application/json"}},
                     R"({"time_stamp": 3, "coins": 7, "progress_list": [2, 1], "unlocked_level": 2})"};
    const HttpResponse saved = Exchange(client, save);
    EXPECT_TRUE(saved.ok()) << saved.status << " " << saved.body << saved.error;
    // The call answers with an array of rows, so the merged record is its first element.
    EXPECT_EQ(nlohmann::json::parse(saved.body)[0]["progress_list"], nlohmann::json({2, 1}));

    // Sent without an Authorization header. A 401 is still a complete HTTP exchange, so
    // `transported` is true while ok() is false.
    const HttpResponse refused = Exchange(client, {"GET", Url() + "/rest/v1/users", {}, ""});
    EXPECT_TRUE(refused.transported);
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpClientTest, ASilentServerTimesOutAndAnEndedOwnerHearsNothing) {
    SilentServer silent;
    CurlHttpClient client(MainThreadQueue::Current());
    const auto started = std::chrono::steady_clock::now();
    HttpRequest slow{"GET", silent.Url(), {}, ""};
    // Far below both the 5 s checked further down and the 15 s bound of FramesUntil, so a client
    // that ignored the request's own timeout would fail the test.
    slow.timeout = std::chrono::milliseconds(300);
    const HttpResponse timedOut = Exchange(client, slow);
    EXPECT_FALSE(timedOut.transported);
    EXPECT_FALSE(timedOut.error.empty());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));

    Engine::LifetimeOwner owner;
    bool heard = false;
    client.Send(slow, owner.GetLifetime(), [&](HttpResponse) { heard = true; });
    // Ended before another frame runs, while the request is still waiting on the silent server.
    owner.EndLifetime();
    // Waiting for the transfer to finish matters: otherwise `heard` could be false just because
    // the 300 ms were not over yet.
    EXPECT_TRUE(FramesUntil([&] { return client.inFlight() == 0; }));
    EXPECT_FALSE(heard);

    // Going away with a transfer still running neither hangs nor answers.
    {
        // The inner scope destroys this client straight after Send, with the request unanswered.
        // `heard` lives outside the scope, and the frame that follows gives a late answer the
        // chance to show itself.
        CurlHttpClient leaving(MainThreadQueue::Current());
        leaving.Send({"GET", silent.Url(), {}, ""}, {}, [&](HttpResponse) { heard = true; });
    }
    runner.Frame();
    EXPECT_FALSE(heard);
}

TEST_F(HttpClientTest, PlainHttpGoesOnlyToThisMachine) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"http://127.0.0.1:8080/x", true},
        {"http://127.3.4.5/x", true},
        {"http://localhost:1/x", true},
        {"http://[::1]:9/x", true},
        {"https://cloud.example.org/x", true},
        {"http://cloud.example.org/x", false},
        {"http://10.0.0.1/x", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://user@10.0.0.1/x", false},
        {"http://127.0.0.1@10.0.0.1/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/x", false},
        {"HTTP://LOCALHOST/x", true},
    };
    // UrlRefusal returns the reason for refusing, so an empty result means the address is allowed.
    for (const Case& c : cases) EXPECT_EQ(Orvane::Services::UrlRefusal(c.url).empty(), c.allowed) << c.url;

    // A refused address is answered at once, without a transfer.
    CurlHttpClient client(MainThreadQueue::Current());
    const HttpResponse refused = Exchange(client, {"GET", "http://10.0.0.1/x", {}, ""});
    EXPECT_FALSE(refused.transported);
    EXPECT_NE(refused.error.find("refused"), std::string::npos);
    // https to the plain server fails in the handshake rather than falling back.
    const HttpResponse tls =
        Exchange(client, {"GET", "https://127.0.0.1:" + std::to_string(Port()) + "/", {}, ""});
    EXPECT_FALSE(tls.transported);
}

}  // namespace
}  // namespace CloudTest
