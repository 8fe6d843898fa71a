// Where a batch mode's output goes on Windows.
#pragma once

namespace starloom {

// The editor program opens no console of its own, so a batch mode started
// from a console writes to that console (unless its output is redirected to a
// file or pipe, which it keeps). Does nothing elsewhere, and in the console
// build.
void useParentConsole();

} // namespace starloom
