#include "server/ServerMain.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "server/OpenRecordStore.h"
#include "server/RecordServer.h"
#include "server/RequestLog.h"

namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

RecordServerOptions ServerOptions(const ServerConfig& config) {
    RecordServerOptions options;
    options.threads = config.threads;
    options.loopThreads = config.loopThreads;
    options.tlsCertificate = config.tlsCertificate;
    options.tlsPrivateKey = config.tlsPrivateKey;
    options.eventsFolder = config.eventsDir;
    if (!config.oidcIssuer.empty()) {
        options.idToken = IdTokenSettings{config.oidcIssuer, config.oidcClientId, config.oidcJwks};
    }
    return options;
}

}  // namespace

void BlockStopSignals() {
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int RunServer(const ServerConfig& config) {
    RequestLog log(stdout);
    try {
        const std::unique_ptr<RecordStore> store = OpenRecordStore(config);
        RecordServer server(*store, log, ServerOptions(config));
        const int port = server.Bind(config.host, config.port);
        if (port < 0) {
            engine::LogError("cannot listen on " + config.host + ":" + std::to_string(config.port));
            return 1;
        }

        std::atomic<bool> finished = false;
        std::thread watcher([&] {
            const sigset_t signals = StopSignals();
            int received = 0;
            sigwait(&signals, &received);
            if (finished) return;  // woken only to end
            log.Event("stopping",
                      R"("signal":")" + std::string(received == SIGINT ? "SIGINT" : "SIGTERM") + '"');
            server.Stop();
        });

        const nlohmann::json where = {
            {"host", config.host}, {"port", port}, {"tls", !config.tlsCertificate.empty()}};
        const std::string members = where.dump();
        log.Event("listening", std::string_view(members).substr(1, members.size() - 2));
        const bool served = server.Serve();

        finished = true;
        pthread_kill(watcher.native_handle(), SIGTERM);
        watcher.join();
        log.Event("stopped");
        return served ? 0 : 1;
    } catch (const std::exception& error) {
        engine::LogError(std::string("reeldebt-server: ") + error.what());
        return 1;
    }
}
