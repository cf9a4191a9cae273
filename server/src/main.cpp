// peaks-cloud: the HTTP front of the game's cloud. Stateless: every request is checked, switched
// to its role and claims and run in one transaction against PostgreSQL, which holds the rules.
#include <httplib.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "auth_routes.h"
#include "database.h"
#include "rest_routes.h"
#include "route_table.h"
#include "social_stand_in.h"
#include "token_service.h"

namespace {

struct Options {
    std::string db;
    std::string secretFile;
    std::string host = "127.0.0.1";
    int port = 0;
    std::string portFile;
    std::string socialFile;
    std::string socialSecretFile;
    int connections = 8;
};

const char* kUsage =
    "usage: peaks-cloud --db CONNINFO --secret-file FILE [--port N] [--port-file FILE]\n"
    "                   [--social FIXTURE --social-secret-file FILE] [--connections N]\n"
    "Listens on 127.0.0.1 only (port 0: a free one, written to --port-file once listening).\n"
    "The secret files hold at least 32 random bytes and must be readable by their owner only.\n"
    "--social serves the fixture's accounts as a local social login provider.\n";

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        std::optional<std::string> value;
        if (arg == "--help") return std::nullopt;
        value = next();
        if (!value) return std::nullopt;
        if (arg == "--db")
            o.db = *value;
        else if (arg == "--secret-file")
            o.secretFile = *value;
        else if (arg == "--port")
            o.port = std::stoi(*value);
        else if (arg == "--port-file")
            o.portFile = *value;
        else if (arg == "--social")
            o.socialFile = *value;
        else if (arg == "--social-secret-file")
            o.socialSecretFile = *value;
        else if (arg == "--connections")
            o.connections = std::max(1, std::stoi(*value));
        else
            return std::nullopt;
    }
    if (o.db.empty() || o.secretFile.empty()) return std::nullopt;
    if (!o.socialFile.empty() && o.socialSecretFile.empty()) return std::nullopt;
    return o;
}

// Written whole under a temporary name, so a reader never sees half a port.
void WritePortFile(const std::string& path, int port) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp);
        out << port << "\n";
    }
    std::rename(tmp.c_str(), path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);  // inherited by every thread made below
    try {
        const PeaksCloud::TokenService access(PeaksCloud::ReadSecretFile(options->secretFile));
        std::unique_ptr<PeaksCloud::SocialStandIn> social;
        if (!options->socialFile.empty())
            social = std::make_unique<PeaksCloud::SocialStandIn>(
                options->socialFile, PeaksCloud::ReadSecretFile(options->socialSecretFile));
        PeaksCloud::Database db(options->db, options->connections);

        httplib::Server server;
        // A kept-alive connection holds a request thread while it idles, so there are more
        // threads than database connections (those are shared through the pool) and idle
        // connections are closed soon.
        const int threads = std::max(32, options->connections * 4);
        server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
        server.set_keep_alive_timeout(2);
        server.set_tcp_nodelay(true);  // answers are small: no waiting on delayed acknowledgements
        server.set_read_timeout(10);
        server.set_write_timeout(10);
        server.set_payload_max_length(256 * 1024);
        PeaksCloud::RestRoutes rest(db, access);
        PeaksCloud::AuthRoutes auth(db, access, social.get());
        std::vector<PeaksCloud::Route> routes = rest.Routes();
        for (auto& r : auth.Routes()) routes.push_back(std::move(r));
        if (social)
            for (auto& r : social->Routes()) routes.push_back(std::move(r));
        PeaksCloud::Install(server, std::move(routes));

        int port = options->port;
        if (port == 0)
            port = server.bind_to_any_port(options->host);
        else if (!server.bind_to_port(options->host, port))
            port = -1;
        if (port <= 0) {
            std::cerr << "peaks-cloud: cannot listen on " << options->host << "\n";
            return 1;
        }
        std::thread stopper([&server, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.stop();
        });
        stopper.detach();
        if (!options->portFile.empty()) WritePortFile(options->portFile, port);
        std::cerr << "peaks-cloud: listening on http://" << options->host << ":" << port
                  << (social ? " (with the social login stand-in)" : "") << "\n";
        server.listen_after_bind();
        std::cerr << "peaks-cloud: stopped\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "peaks-cloud: " << e.what() << "\n";
        return 1;
    }
}
