// The program object: owns the one star map and the paths, and the windows
// for the whole run: those the start needs made in the start order, the rest
// at their first use.
#pragma once

#include "app/Lazy.h"
#include "app/RecentMaps.h"
#include "document/Document.h"
#include "settings/Paths.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace starloom {

class Dialogs;
class FileAssociation;
class SettingsStore;
class TMain;
class TMiniMap;
class TenterHeader;
class TopenMapProgress;
class TNewDialog;
class TNames;
class TnamesSelect;
class TplanetView;
class TselStar;
class TlistOfStars;
class TregDlg;
class TRecentMaps;
class TMap2Ps;
class TeditStamp;
class Tstamp;
class Treplace;
class TResize;
class TStats;
class TCheckMap;
class TplayerStarts;
class MapRecovery;
class MapFileWatch;

struct ProgramEnv {
    Dialogs& dialogs;
    SettingsStore& store;
    // programDir at a first start, before any settings were stored.
    QString defaultProgramDir;
    // The command line's positional arguments; the first names a map to open.
    QStringList arguments;
    // Where "Starloom opens *.map files" is kept; none: one in memory.
    FileAssociation* association = nullptr;
    // The editor's first start writes the starter names when there is no
    // names file yet.
    bool starterNames = false;
    // Where the recovery files of unsaved changes live; empty: none.
    QString recoveryDir = {};
    // A portable program's folder is `defaultProgramDir` wherever it was
    // when the settings were stored (a USB stick's drive letter changes).
    bool portable = false;
};

class Program {
public:
    explicit Program(ProgramEnv env);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // What the windows are given of it: the map, its history and the one
    // change notification, the name pool, the file.
    Document document;
    StarMap& map = document.map;
    MapHistory& history = document.history;
    NamePool& namePool = document.namePool;
    TPath paths;
    bool firstStart = false;
    Dialogs& dialogs;
    SettingsStore& store;
    const QStringList arguments;
    std::unique_ptr<FileAssociation> ownAssociation;
    FileAssociation& association;
    RecentMaps recentMaps;
    QString& documentFile = document.file;

    // The document's file on disk; before the main window, which may read a
    // map as it is made.
    std::unique_ptr<MapFileWatch> fileWatch;

    // Windows, in the order they are created at start; the lazy ones are
    // wired as they are made, after the ones they need.
    std::unique_ptr<TMain> main;
    std::unique_ptr<TopenMapProgress> openMapProgress;
    std::unique_ptr<TMiniMap> miniMap;
    std::unique_ptr<TenterHeader> enterHeader;
    Lazy<TNewDialog> newDialog;
    Lazy<TNames> names;
    Lazy<TnamesSelect> namesSelect;
    Lazy<TplanetView> planetView;
    std::unique_ptr<TselStar> selStar;
    Lazy<TlistOfStars> listOfStars;
    Lazy<TeditStamp> editStamp;
    Lazy<Tstamp> stamp;
    Lazy<TregDlg> regDlg;
    std::unique_ptr<TRecentMaps> recentMapsMenu;
    Lazy<TMap2Ps> map2Ps;
    Lazy<Treplace> replace;
    Lazy<TResize> resize;
    Lazy<TStats> stats;
    Lazy<TCheckMap> checkMap;
    Lazy<TplayerStarts> playerStarts;
    std::unique_ptr<MapRecovery> recovery;

private:
    void loadSettings(const QString& defaultProgramDir, bool portable);
    // The name pool from its file and its free names, at start: without the
    // names dialog, which takes the pool as it is when first made.
    bool loadNames();
    void initFreeNames();
    static std::unique_ptr<FileAssociation> associationIn(const ProgramEnv& env);
};

// Where the program keeps its own files at a first start: the working folder
// on Windows, elsewhere the per-user data folder (created when missing).
QString defaultProgramDir();

// A portable program: "portable.ini" beside the program holds its settings,
// and its names file, stamps and recovery copies lie beside it. The file's
// path when it is there, else empty.
inline constexpr char kPortableFileName[] = "portable.ini";
QString portableSettingsFile(const QString& programFolder);

} // namespace starloom
