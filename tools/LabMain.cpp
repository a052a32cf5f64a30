/*
 * Runs the lab tool on the process's arguments and streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/Lab.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunLab(args, std::cout, std::cerr);
}
