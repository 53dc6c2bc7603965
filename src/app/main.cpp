#include <iostream>

#include "cli/Cli.h"
#include "vbrt/Clock.h"

int main(int argc, char** argv) {
    zelvo::vbrt::AdoptUserTimeLocale();
    return zelvo::cli::Run(argc, argv, {std::cout, std::cerr});
}
