/*
 * Passes the command line to cli::Run and returns its result.
 */
#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    return cli::Run(argc, argv, {std::cout, std::cerr});
}
