#include "app/StopSignals.h"

namespace {

volatile std::sig_atomic_t stopReceived = 0;

extern "C" void OnStopSignal(int) {
    stopReceived = 1;
}

}  // namespace

StopSignals::StopSignals() {
    stopReceived = 0;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls carry on; the loop notices the flag at its next frame.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGINT, &action, &previousInt_);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGINT, &previousInt_, nullptr);
}

bool StopSignals::Received() {
    return stopReceived != 0;
}
