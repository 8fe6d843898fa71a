/*
 * Checks the translations from three sides: the .ts source files, the rule that picks a language,
 * and the windows as they appear in German. The source files are parsed into messages, which are
 * compared text by text with the English originals. The language choice is tried first with bare
 * settings and then through the options dialog, which stores it. The last test installs the German
 * translator before the program starts, because the windows must be made under it to carry its
 * texts.
 */
#include "chart/uMiniMap.h"
#include "document/WindowHost.h"
#include "export/uMap2Ps.h"
#include "generate/uNewDialog.h"
#include "map/uEnterHeader.h"
#include "names/uNames.h"
#include "names/uNamesSelect.h"
#include "planets/uPlanetView.h"
#include "planets/uSelStar.h"
#include "settings/Language.h"
#include "settings/SettingsStore.h"
#include "settings/uRegDlg.h"
#include "stamps/uEditStamp.h"
#include "stamps/uStamp.h"
#include "support/ProgramFixture.h"
#include "tools/uResize.h"
#include "tools/uStats.h"

#include <QAbstractFileIconProvider>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace starloom;

namespace {

// One entry of a .ts file, with the context it stands under and whether it is marked as
// unfinished.
struct Message {
    QString context, source, translation;
    bool unfinished = false;
};

// Reads the file as a stream and fills the messages in step with it. A name element sets the
// context for the messages after it, a message element opens a new entry, and source and
// translation go into the newest one. A file that cannot be opened fails here and yields an empty
// list.
std::vector<Message> messagesOf(const QString& file) {
    QFile ts(file);
    EXPECT_TRUE(ts.open(QIODevice::ReadOnly)) << file.toStdString();
    QXmlStreamReader xml(&ts);
    std::vector<Message> messages;
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            messages.push_back({context, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            // Relies on a message element having come first; with no entry in the list, back()
            // would be undefined.
            messages.back().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The attribute has to be read before the text, because readElementText moves the
            // reader on to the closing tag, where the attributes are gone.
            messages.back().unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            messages.back().translation = xml.readElementText();
        }
    }
    // The loop also ends at malformed XML, since atEnd is true after an error, so a half-read file
    // is told apart here.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The placeholders %1 .. %99 of a text, sorted.
QStringList placeholders(const QString& text) {
    // Repeated placeholders are kept, so using %1 twice differs from using it once. Sorting lets a
    // translation change their order: "%2 of %1" matches "%1 of %2".
    QStringList found;
    for (const auto& match : QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

} // namespace

TEST(Translations, EveryTextIsTranslatedWithItsPlaceholdersAndOneMnemonic) {
    const QDir folder(QStringLiteral(STARLOOM_TRANSLATIONS));
    for (const QString& language : translatedLanguages()) {
        const auto messages =
            messagesOf(folder.filePath(QStringLiteral("starloom_%1.ts").arg(language)));
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        ASSERT_GT(messages.size(), 50u) << language.toStdString();
        for (const Message& m : messages) {
            const std::string where = (language + " " + m.context + ": " + m.source).toStdString();
            EXPECT_FALSE(m.unfinished) << where;
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where;
            EXPECT_EQ(placeholders(m.translation), placeholders(m.source)) << where;
            // A double && is a literal ampersand in Qt, so those are removed before the single
            // ones are counted: "Save && &Close" has one mnemonic. The translation must have as
            // many as its source.
            EXPECT_EQ(QString(m.translation).remove("&&").count('&'),
                      QString(m.source).remove("&&").count('&'))
                << where;
        }
        // The checks above read the source files; this one loads the compiled translation from the
        // program's resources.
        QTranslator translator;
        EXPECT_TRUE(translator.load(QStringLiteral(":/translations/starloom_") + language))
            << "built into the program";
    }
}

TEST(Translations, TheStoredChoiceElseTheSystemsLanguageElseEnglish) {
    struct Case {
        const char* stored;
        const char* system;
        const char* shown;
    } cases[] = {
        {nullptr, "de", "de"}, {nullptr, "fr", "en"}, {"", "de", "de"},   {"en", "de", "en"},
        {"de", "en", "de"},    {"de", "fr", "de"},    {"xx", "de", "de"}, {"xx", "fr", "en"},
    };
    // A null choice stores nothing, while "" stores an empty one; both follow the system. An
    // unknown code such as "xx" does so too, and a system language without a translation, such as
    // "fr", ends in English.
    for (const Case& c : cases) {
        MemorySettingsStore store;
        if (c.stored)
            storeLanguage(store, QString::fromLatin1(c.stored));
        EXPECT_EQ(uiLanguage(store, QString::fromLatin1(c.system)), c.shown)
            << (c.stored ? c.stored : "none") << " " << c.system;
    }
}

class LanguageOptionTest : public test::ProgramTest {};

TEST_F(LanguageOptionTest, TheOptionsDialogStoresTheLanguage) {
    start();
    TregDlg& options = *program->regDlg;
    // Fills the dialog from the settings without opening it. The second call below reads the
    // stored choice back the same way.
    options.FormShow();
    // With nothing stored, the selected entry carries empty data, which stands for no choice of
    // one's own.
    EXPECT_EQ(options.cbLanguage->currentData().toString(), "");
    options.cbLanguage->setCurrentIndex(options.cbLanguage->findData("de"));
    options.bbOK->click();
    EXPECT_EQ(storedLanguage(store), "de");
    options.FormShow();
    EXPECT_EQ(options.cbLanguage->currentText(), "Deutsch");
}

class GermanWindowsTest : public test::ProgramTest {};

// Windows made while German is chosen, and Qt's own standard buttons, whose
// texts the program's translation carries since no translation of Qt ships.
TEST_F(GermanWindowsTest, WindowsAndQtsOwnButtonsSpeakGerman) {
    // Has to live as long as the German texts are wanted: QTranslator takes itself out of the
    // application when destroyed, so the tests after this one are not affected.
    QTranslator translator;
    ASSERT_TRUE(installLanguage(*QCoreApplication::instance(), translator, "de"));
    start();
    const std::pair<QWidget*, const char*> titles[] = {
        {program->stats.get(), "Statistik"},
        {program->miniMap.get(), "Minikarte"},
        {program->planetView.get(), "kein Planet gewählt"},
        {program->resize.get(), "Kartengröße ändern"},
        {program->newDialog.get(), "Neu .."},
        {program->map2Ps.get(), "PostScript mit Map2Ps erzeugen"},
        {program->names.get(), "Namen"},
        {program->namesSelect.get(), "Namen auswählen"},
        {program->stamp.get(), "Stempel"},
        {program->editStamp.get(), "Stempel bearbeiten"},
        {program->enterHeader.get(), "Kopfzeile eingeben"},
        {program->selStar.get(), "Stern wählen .."},
    };
    for (const auto& [window, german] : titles)
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(german))
            << window->objectName().toStdString();

    const std::pair<QDialogButtonBox::StandardButton, const char*> buttons[] = {
        {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Cancel, "Abbrechen"},
        {QDialogButtonBox::Yes, "&Ja"},
        {QDialogButtonBox::No, "&Nein"},
    };
    // Qt's own file dialog: its labels, the list's columns and a folder's type.
    QFileDialog files;
    // A native dialog would have no Qt label for findChild to return, and the result is used
    // without a null check.
    files.setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(files.findChild<QLabel*>("lookInLabel")->text(), "Suchen in:");
    QFileSystemModel model;
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Typ");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "Geändert am");
#ifndef _WIN32
    // On Windows the shell names a folder's type in the system's own language.
    EXPECT_EQ(QAbstractFileIconProvider().type(QFileInfo(qpath(dir.path().string()))), "Ordner");
#endif
    // A window's command, its menu named by the English caption, joins the
    // German menu; a menu of its own still goes before the help.
    WindowHost& host = main();
    QAction* probe =
        host.addMenuCommand(QStringLiteral("&View"), QStringLiteral("probe .."), [] {});
    host.addMenuCommand(QStringLiteral("&Galaxy"), QStringLiteral("spiral .."), [] {});
    QStringList menus;
    // Entries of the menu bar without a menu are passed over, so the positions compared below
    // count menus alone.
    for (QAction* action : main().menuBar()->actions())
        if (action->menu()) {
            menus << action->text();
            // The command was added under the English caption "&View" and must now be the last
            // entry of the menu shown as "An&sicht".
            if (action->text() == QStringLiteral("An&sicht")) {
                EXPECT_EQ(action->menu()->actions().last(), probe);
            }
        }
    EXPECT_FALSE(menus.contains(QStringLiteral("&View"))) << menus.join(' ').toStdString();
    // The new menu must stand directly before the help. If neither were found, -1 + 1 = 0 would
    // still differ from -1, so the check cannot pass by both being absent.
    EXPECT_EQ(menus.indexOf(QStringLiteral("&Galaxy")) + 1, menus.indexOf(QStringLiteral("&Hilfe")))
        << menus.join(' ').toStdString();

    // Key names as the menus show them.
    EXPECT_EQ(main().actSave->shortcut().toString(QKeySequence::NativeText), "Strg+S");
    for (const auto& [button, german] : buttons) {
        // A box is made for each button while the translator is installed, so the text comes from
        // Qt's own lookup at that moment.
        QDialogButtonBox box(button);
        EXPECT_EQ(box.button(button)->text(), QString::fromUtf8(german)) << german;
    }
}
