// Writes the gateway's systemd unit for the package, from the same writer /INSTALL uses, so the
// packaged unit and the one /INSTALL writes cannot drift apart.
//   quorvel-write-unit [--template] OUTPUT PROGRAM HOME DEPENDENCY
// --template writes the template of the further gateways (QuorvelGW@.service) instead.
#include "gateway_core/SystemdUnit.h"

#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    const bool templ = argc > 1 && std::string(argv[1]) == "--template";
    if (templ) {
        ++argv;
        --argc;
    }
    if (argc != 5) {
        std::cerr << "usage: quorvel-write-unit [--template] OUTPUT PROGRAM HOME DEPENDENCY\n";
        return 2;
    }
    try {
        const SystemdUnit unit(argv[2], argv[3], argv[4]);
        const std::string text = templ ? unit.templateText() : unit.text();
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::cerr << "cannot write " << argv[1] << "\n";
            return 1;
        }
    } catch (const std::exception &e) {
        std::cerr << "quorvel-write-unit: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
