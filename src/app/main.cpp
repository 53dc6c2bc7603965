#include <iostream>

#include "addin/modMain.h"
#include "cli/Cli.h"
#include "cli/RegisterCommand.h"
#include "vbrt/Clock.h"

int main(int argc, char** argv) {
    // Every start of the program enters the add-in into the environment's settings once;
    // Main ignores every error of its own.
    zelvo::cli::RecordStartRegistration(zelvo::Main());
    zelvo::vbrt::AdoptUserTimeLocale();
    return zelvo::cli::Run(argc, argv, {std::cout, std::cerr});
}
