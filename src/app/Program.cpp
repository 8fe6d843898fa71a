#include "app/Program.h"

#include "app/uMain.h"
#include "app/uMiniMap.h"
#include "map/uEnterHeader.h"
#include "platform/TextCodec.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QStandardPaths>

namespace starloom {

Program::Program(ProgramEnv env)
    : dialogs(env.dialogs), store(env.store), arguments(env.arguments) {
    main = std::make_unique<TMain>(*this);
    miniMap = std::make_unique<TMiniMap>(map, *main);
    enterHeader = std::make_unique<TenterHeader>(map, main.get());
    // The options dialog reads the settings when it is created, last of all.
    loadSettings(env.defaultProgramDir);
}

Program::~Program() = default;

void Program::loadSettings(const QString& programDirAtFirstStart) {
    const PathsLoad load = loadPaths(store, toPath(programDirAtFirstStart));
    paths = load.paths;
    firstStart = load.firstStart;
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
    return QDir::toNativeSeparators(dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/'));
}

} // namespace starloom
