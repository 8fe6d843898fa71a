// The program's command line: every batch mode and the options each one
// takes, in one table of rows (util/ArgumentTable). A command line that mixes
// modes, or gives a mode's options without the mode, is refused before
// anything starts. A new mode adds its row here; a new option adds its row
// to its mode's table, in its own folder.
#pragma once

#include "util/ArgumentTable.h"

#include <optional>
#include <string>
#include <vector>

namespace starloom {

// Every batch mode, in the order the overview lists them.
const std::vector<const ModeRow*>& batchModes();

// What is wrong with the command line (without the program's name), or none.
// Without a batch mode the editor starts: then no batch option may be given.
std::optional<std::string> batchArgumentError(const std::vector<std::string>& args);

// What the command line asks for: the editor, help, the version or a mode.
struct CommandLine {
    const ModeRow* mode = nullptr; // none for the editor
    bool help = false;
    bool version = false;
    ParsedArguments parsed; // the mode's, or the editor's FILE
};
// Throws UsageError for what `batchArgumentError` refuses.
CommandLine readCommandLine(const std::vector<std::string>& args);

// What "starloom --help" prints, and "starloom --MODE --help".
std::string overviewHelp();
std::string helpOf(const CommandLine& line);

} // namespace starloom
