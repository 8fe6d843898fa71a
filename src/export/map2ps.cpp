// map2ps: a map file to an EPS page beside it, with the arguments the export
// dialog passes. Exit status 0, or 1 with one line on stderr; --help or -h
// prints the usage instead.
#include "export/Map2PsCommand.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        if (starloom::asksForHelp(arguments)) {
            std::fputs(starloom::map2PsHelp().c_str(), stdout);
            return 0;
        }
        starloom::runMap2Ps(starloom::parseMap2PsArguments(arguments));
        return 0;
    } catch (const std::exception& e) {
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n' || c == '\r')
                c = ' ';
        std::fprintf(stderr, "map2ps: %s\n", line.c_str());
        return 1;
    }
}
