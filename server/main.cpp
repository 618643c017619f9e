/*
 * Passes the arguments after the program's name on; the result becomes the exit code.
 */
#include <iostream>

#include "server/command_line.h"

int main(int argc, char** argv) {
    return tavrik::server::RunCommandLine({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
}
