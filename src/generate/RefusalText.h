// A generator's refusal as a window shows it, in the program's language.
#pragma once

#include "generate/GalaxyGenerator.h"

#include <QString>

namespace starloom {

QString refusalText(const GenerateResult& result);

} // namespace starloom
