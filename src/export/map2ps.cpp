// map2ps: a map file to an EPS page beside it, with the arguments the export
// dialog passes. Exit status 0, or 1 with one line on stderr; --help or -h
// prints the usage instead.
#include "export/Map2PsCommand.h"
#include "util/ConsoleOutput.h"
#include "util/ProgramArguments.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    try {
        // On Windows from the wide command line: a folder such as
        // C:\Karten\Straße 星 is no text of the local code page.
        const std::vector<std::string> arguments = starloom::programArguments(argc, argv);
        if (starloom::asksForHelp(arguments)) {
            starloom::writeOutput(stdout, starloom::map2PsHelp());
            return 0;
        }
        starloom::runMap2Ps(starloom::parseMap2PsArguments(arguments));
        return 0;
    } catch (const std::exception& e) {
        std::string line = e.what();
        for (char& c : line)
            if (c == '\n' || c == '\r')
                c = ' ';
        starloom::writeOutput(stderr, "map2ps: " + line + "\n");
        return 1;
    }
}
