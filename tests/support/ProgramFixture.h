// A fresh program for each window test: scripted dialogs, settings in memory,
// a temporary folder for files.
#pragma once

#include "app/Program.h"
#include "app/uMain.h"
#include "platform/Dialogs.h"
#include "platform/FileAssociation.h"
#include "settings/Paths.h"
#include "settings/SettingsStore.h"
#include "support/TempDir.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << "{" << list.join(", ").toStdString() << "}";
}
QT_END_NAMESPACE

namespace starloom::test {

class ProgramTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedDialogs dialogs;
    MemorySettingsStore store;
    std::unique_ptr<Program> program;
    MemoryFileAssociation association;
    // Settings as an earlier run stored them, so that the options dialog of a
    // first start stays closed; a test of the first start clears it.
    bool storedSettings = true;
    // The editor's starter names; most tests start from no names file.
    bool starterNames = false;
    // Recovery files of unsaved changes; none unless a test names a folder.
    QString recoveryDir;

    void start(const QStringList& arguments = {}) {
        const QString programDir = qpath(dir.file("program")) + "/";
        if (storedSettings && !store.keyExists(kPathKey))
            store.writeString(kPathKey, "sl", programDir.toStdString());
        ProgramEnv env{dialogs, store, programDir, arguments, &association};
        env.starterNames = starterNames;
        env.recoveryDir = recoveryDir;
        program = std::make_unique<Program>(env);
    }
    TMain& main() { return *program->main; }
    // The main window's title without its unsaved-changes mark.
    QString titleText() { return main().windowTitle().remove(QStringLiteral("[*]")); }
    StarMap& map() { return program->map; }

    static QString qpath(const std::string& path) { return QString::fromStdString(path); }

    // A modal script: types into the dialog's line edit and presses its button.
    static std::function<int(QDialog&)> fillAndPress(const QString& field, const QString& text,
                                                     const QString& button) {
        return [=](QDialog& dialog) {
            auto* edit = dialog.findChild<QLineEdit*>(field);
            EXPECT_NE(edit, nullptr) << field.toStdString();
            if (edit)
                edit->setText(text);
            auto* push = dialog.findChild<QPushButton*>(button);
            EXPECT_NE(push, nullptr) << button.toStdString();
            if (push)
                push->click();
            return dialog.result();
        };
    }
    // The header dialog of a save closed with OK, the header as it was.
    static std::function<int(QDialog&)> keepHeader() {
        return [](QDialog& dialog) {
            auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
            EXPECT_NE(ok, nullptr) << "not the header dialog";
            if (ok)
                ok->click();
            return dialog.result();
        };
    }
    // A modal script that closes the dialog without its buttons.
    static std::function<int(QDialog&)> dismiss() {
        return [](QDialog& dialog) {
            dialog.reject();
            return dialog.result();
        };
    }
};

} // namespace starloom::test
