/*
 * Parses the command line, then exits with 2 on an error, 0 after printing the help, or whatever
 * the application's run returns.
 */
#include "app/Application.h"
#include "app/CommandLine.h"

#include <cstdio>

int main(int argc, char** argv) {
    std::string error;
    auto cl = tessara::CommandLine::Parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "tessara: %s\n", error.c_str());
        return 2;
    }
    if (cl->help) {
        std::fputs(tessara::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    return tessara::Application(std::move(*cl)).Run();
}
