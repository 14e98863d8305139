// quorvel-modem-sim: a GSM modem on a pseudo-terminal, for the tests and the demo.

#include "ControlClient.h"
#include "ModemSimulator.h"
#include "SimulatorOptions.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char **argv)
{
    using namespace modemsim;
    // Default-constructed here so that it outlives the try block; parse's result replaces it only
    // when parsing succeeds.
    SimulatorOptions options;
    try {
        options = SimulatorOptions::parse(argc, argv);
    } catch (const std::invalid_argument &e) {
        // A bad command line prints the reason and then the usage text, and exits with
        // ControlClient's Failed code.
        std::fprintf(stderr, "quorvel-modem-sim: %s\n\n%s", e.what(), SimulatorOptions::usage());
        return ControlClient::Failed;
    }
    if (options.mode == SimulatorOptions::Mode::Help) {
        std::fputs(SimulatorOptions::usage(), stdout);
        return 0;
    }
    // Send mode starts no modem: it hands options.request to a running simulator through
    // options.control and relays the reply.
    if (options.mode == SimulatorOptions::Mode::Send) {
        std::string answer, error;
        ControlClient::ExitCode code
            = ControlClient::send(options.control, options.request, answer, error);
        if (!answer.empty())
            std::printf("%s\n", answer.c_str());
        if (!error.empty())
            std::fprintf(stderr, "quorvel-modem-sim: %s\n", error.c_str());
        return code;
    }
    // options is moved into the simulator and is not touched afterwards.
    ModemSimulator simulator(std::move(options));
    return simulator.run();
}
