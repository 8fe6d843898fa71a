// The program's German texts for the length of one test.
#pragma once

#include "settings/Language.h"

#include <QCoreApplication>
#include <QTranslator>

namespace starloom::test {

class InGerman {
public:
    InGerman() { installed_ = installLanguage(*QCoreApplication::instance(), translator_, "de"); }
    ~InGerman() { QCoreApplication::removeTranslator(&translator_); }
    InGerman(const InGerman&) = delete;
    InGerman& operator=(const InGerman&) = delete;
    bool installed() const { return installed_; }

private:
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace starloom::test
