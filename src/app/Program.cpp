/*
 * Puts the whole program together: the windows the start needs are made at once, the others get a
 * maker that runs at their first use, and actions and history changes are connected to both. The
 * makers and handlers capture the program object and read its members when they run, so they can
 * be set up before the paths are loaded. After the wiring come the stored paths, the names file,
 * the free names and last the recovery offer, each of which relies on the steps before it. The
 * remaining functions choose the folders and the file association for that start.
 */
#include "app/Program.h"

#include "app/MapDrop.h"
#include "app/MapFileWatch.h"
#include "app/MapRecovery.h"
#include "app/WindowMemory.h"
#include "app/uMain.h"
#include "chart/MapChart.h"
#include "chart/uMiniMap.h"
#include "app/uRecentMaps.h"
#include "export/uMap2Ps.h"
#include "generate/uNewDialog.h"
#include "map/uEnterHeader.h"
#include "names/NamePool.h"
#include "names/StarterNames.h"
#include "names/uNames.h"
#include "names/uNamesSelect.h"
#include "names/uOpenMapProgress.h"
#include "planets/uListOfStars.h"
#include "planets/uPlanetView.h"
#include "planets/uSelStar.h"
#include "platform/Dialogs.h"
#include "platform/FileAssociation.h"
#include "platform/TextCodec.h"
#include "settings/SettingsStore.h"
#include "settings/uRegDlg.h"
#include "stamps/uEditStamp.h"
#include "stamps/uReplace.h"
#include "stamps/uStamp.h"
#include "tools/uResize.h"
#include "tools/uCheckMap.h"
#include "tools/uStarts.h"
#include "tools/uStats.h"
#include "util/Files.h"

#include "platform/Progress.h"

#include <QAction>
#include <QProgressBar>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace starloom {

// Members are initialised in the order the class declares them, so ownAssociation is ready before
// association refers to it. It is null when the environment brings an association, and is then not
// dereferenced.
Program::Program(ProgramEnv env)
    : dialogs(env.dialogs), store(env.store), arguments(env.arguments),
      ownAssociation(associationIn(env)),
      association(env.association ? *env.association : *ownAssociation), recentMaps(store) {
    fileWatch = std::make_unique<MapFileWatch>(*this);
    main = std::make_unique<TMain>(*this);
    recentMapsMenu = std::make_unique<TRecentMaps>(*this, *main);
    new MapDrop(*main);
    // The paths are not loaded yet at this point; the maker reads them when it runs, after
    // loadSettings below.
    map2Ps.makeWith([this] { return std::make_unique<TMap2Ps>(*main, dialogs, paths); });
    openMapProgress = std::make_unique<TopenMapProgress>(main.get());
    miniMap = std::make_unique<TMiniMap>(document, *main, *main->Map);
    enterHeader = std::make_unique<TenterHeader>(map, main.get());
    newDialog.makeWith([this] {
        auto made = std::make_unique<TNewDialog>(document, *main, dialogs);
        // Going through the lazy pointer makes the names dialog if it does not exist yet, so an
        // empty map refreshes the free names in either case.
        QObject::connect(made.get(), &TNewDialog::emptyMapMade, main.get(),
                         [this] { names->initFreeNames(false); });
        return made;
    });
    names.makeWith([this] {
        auto made = std::make_unique<TNames>(document, *main, dialogs, paths, *openMapProgress);
        // Handed over as a function, not as a window: the selection window is itself made from
        // *names, which is still being made here, so asking for it now would go round in a circle.
        made->setNamesSelect([this]() -> TnamesSelect& { return *namesSelect; });
        made->fillNames();
        return made;
    });
    namesSelect.makeWith([this] { return std::make_unique<TnamesSelect>(*names); });
    planetView.makeWith([this] {
        auto made = std::make_unique<TplanetView>(document, *main, dialogs);
        main->watchWindow(*main->actShowPlanetView, *made);
        return made;
    });
    // The planet view opens on the star shown; before it exists, its first
    // one makes it.
    QObject::connect(&history, &MapHistory::changed, main.get(), [this](MapChanges changes) {
        // This acts just for the first star shown; once the view is made, ifMade is no longer null
        // and the condition fails.
        if ((changes & MapChange::ShownStar) && !planetView.ifMade())
            planetView->showStar(map.currentStar);
    });
    selStar = std::make_unique<TselStar>(document, *main);
    listOfStars.makeWith([this] {
        auto made = std::make_unique<TlistOfStars>(document, *main);
        main->watchWindow(*main->actShowListOfStars, *made);
        // restoreWindows has skipped this window if it was not made by then, so its stored place
        // is applied here.
        restorePlace(store, "listOfStars", *made);
        return made;
    });
    editStamp.makeWith([this] {
        // Dereferencing a lazy window makes it, so makers run in a chain: the first use of the
        // stamp palette makes this editor, which in turn makes the new-map dialog. Two makers that
        // dereference each other would never finish.
        return std::make_unique<TeditStamp>(document, *main, dialogs, paths, *newDialog);
    });
    stamp.makeWith([this] {
        auto made = std::make_unique<Tstamp>(document, *main, dialogs, paths, *editStamp);
        main->watchWindow(*main->actShowStampPalette, *made);
        restorePlace(store, "stamp", *made);
        return made;
    });
    replace.makeWith([this] { return std::make_unique<Treplace>(document, *main, dialogs); });
    resize.makeWith(
        [this] { return std::make_unique<TResize>(document, *main, dialogs, *replace); });
    stats.makeWith([this] { return std::make_unique<TStats>(document, *main); });
    checkMap.makeWith([this] {
        auto made = std::make_unique<TCheckMap>(document, *main, dialogs);
        restorePlace(store, "checkMap", *made);
        return made;
    });
    QObject::connect(main->actCheckMap, &QAction::triggered, main.get(), [this] {
        // FormShow runs at each trigger, also when the window is already open; raise and
        // activateWindow then bring that open window to the front.
        checkMap->FormShow();
        checkMap->show();
        checkMap->raise();
        checkMap->activateWindow();
    });
    main->watchWindow(*main->actShowMinimap, *miniMap);
    // A function gives the window, so that connecting the action does not make a lazy one.
    main->toggleWindow(*main->actShowMinimap, [this]() -> QWidget& { return *miniMap; });
    main->toggleWindow(*main->actShowPlanetView, [this]() -> QWidget& { return *planetView; });
    main->toggleWindow(*main->actShowStampPalette, [this]() -> QWidget& { return *stamp; });
    main->toggleWindow(*main->actShowListOfStars, [this]() -> QWidget& { return *listOfStars; });
    // Needs the main window and the minimap to exist: it dereferences the first, and a minimap
    // still null would miss its stored place.
    restoreWindows(*this);
    QObject::connect(main.get(), &TMain::closed, main.get(), [this] { saveWindows(*this); });
    QObject::connect(main->actResize, &QAction::triggered, main.get(), [this] {
        resize->FormShow();
        dialogs.runModal(*resize);
    });
    QObject::connect(main.get(), &TMain::reachRangeChosen, main.get(),
                     [this](int range) { stats->setReachRange(range); });
    playerStarts.makeWith([this] {
        return std::make_unique<TplayerStarts>(
            document, *main, dialogs,
            [this](std::vector<std::int32_t> homes) { main->Map->setStartHomes(std::move(homes)); });
    });
    QObject::connect(main->actPlayerStarts, &QAction::triggered, main.get(), [this] {
        playerStarts->show();
        playerStarts->raise();
        playerStarts->activateWindow();
    });
    QObject::connect(main->actStats, &QAction::triggered, main.get(), [this] {
        stats->FormShow();
        dialogs.runModal(*stats);
    });
    // Names that stars carry again after an undo, or lose, are free or taken
    // as before.
    QObject::connect(&history, &MapHistory::changed, &history, [this](MapChanges changes) {
        // A change that carries NewMap is left out even when StarList comes with it; for an empty
        // map, the connection to emptyMapMade above does this work.
        if ((changes & (MapChange::NamesOrTypes | MapChange::StarList)) &&
            !(changes & MapChange::NewMap))
            namePool.initFreeNames(false, map.stars);
    });
    // The options dialog reads the settings each time it is shown; it opens
    // at a first start.
    regDlg.makeWith([this] {
        return std::make_unique<TregDlg>(dialogs, store, association, paths, main.get());
    });
    loadSettings(env.defaultProgramDir, env.portable);
    if (firstStart) {
        regDlg->FormShow();
        dialogs.runModal(*regDlg);
    }
    // Read after the dialog has closed, so the folder that stands in the paths by then is used.
    // The name is appended directly, so programDir must end in a separator.
    const std::string namesFile = paths.programDir + kNamesFileName;
    if (env.starterNames && !fileExists(namesFile)) {
        QDir().mkpath(fromPath(paths.programDir));
        try {
            writeStarterNames(namesFile);
        } catch (const std::exception& e) {
            // A failed write is reported and the start goes on to loadNames.
            dialogs.error(main.get(), errorText(e));
        }
    }
    // Once every window exists: the names of a map given on the command line
    // are already taken.
    if (loadNames())
        initFreeNames();
    // Comes last because restoring a leftover opens a map, which needs the windows and the name
    // pool in place.
    recovery = std::make_unique<MapRecovery>(*this, env.recoveryDir);
    recovery->offerLeftovers();
}

// Defined here, where the window classes are complete; the header just declares them, and
// unique_ptr cannot delete an incomplete type. Members go in reverse order, so the document
// outlives the windows that refer to it.
Program::~Program() = default;

void Program::loadSettings(const QString& programDirAtFirstStart, bool portable) {
    const PathsLoad load = loadPaths(store, toPath(programDirAtFirstStart));
    paths = load.paths;
    firstStart = load.firstStart;
    if (portable && paths.programDir != toPath(programDirAtFirstStart)) {
        // Moved with the program: so are the maps kept in its folder.
        if (paths.mapDir == paths.programDir)
            paths.mapDir = toPath(programDirAtFirstStart);
        // Must follow the comparison above, which still needs the old folder.
        paths.programDir = toPath(programDirAtFirstStart);
    }
    // Without a stored map folder (a first start, the dialog cancelled) the
    // maps are looked for in the program folder, not wherever the program
    // happened to be started.
    if (paths.mapDir.empty())
        paths.mapDir = paths.programDir;
}

bool Program::loadNames() {
    try {
        namePool.loadNames(paths.programDir + kNamesFileName);
    } catch (const std::exception& e) {
        // The records read before the failure stay.
        names->reportError(e);
        return false;
    }
    return true;
}

void Program::initFreeNames() {
    // An existing names dialog does the work itself; otherwise the pool is filled directly and the
    // progress bar, if there is one, is driven from here.
    if (TNames* dialog = names.ifMade())
        return dialog->initFreeNames(false);
    QProgressBar* bar = openMapProgress->pbProgress;
    if (bar)
        bar->setValue(0);
    // The bar is touched only when the reported value differs from the one it shows, so repeated
    // reports of the same value cost just a comparison.
    namePool.initFreeNames(false, map.stars, [bar](std::int32_t value) {
        if (bar && bar->value() != value) {
            bar->setValue(value);
            InputPause::keepLive();
        }
    });
}

// Static, and given just the environment, because it runs while the members are still being
// initialised.
std::unique_ptr<FileAssociation> Program::associationIn(const ProgramEnv& env) {
    if (env.association)
        return nullptr;
    return std::make_unique<MemoryFileAssociation>();
}

QString portableSettingsFile(const QString& programFolder) {
    // isFile is false for a folder of this name, which therefore does not make the program
    // portable.
    const QString file = QDir(programFolder).filePath(QString::fromLatin1(kPortableFileName));
    return QFileInfo(file).isFile() ? file : QString();
}

QString defaultProgramDir() {
#ifdef Q_OS_WIN
    const QString dir = QDir::currentPath();
#else
    // ~/.local/share/Starloom, not the organisation/application pair.
    const QString dir =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Starloom";
    QDir().mkpath(dir);
#endif
    // The result ends in exactly one added separator at most, because file names are appended to
    // it directly: "C:/maps" becomes "C:\maps\" on Windows, while the root "C:/" already has its
    // slash and gets no second one.
    return QDir::toNativeSeparators(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
}

} // namespace starloom
