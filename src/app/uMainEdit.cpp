// The main window's commands that change stars: each calls its core command
// and records the result as one step of the history.
#include "app/Program.h"
#include "app/uMain.h"
#include "document/EditCommands.h"
#include "document/MapHistory.h"
#include "planets/uListOfStars.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "stamps/uEditStamp.h"
#include "stamps/uStamp.h"

#include "tools/Symmetry.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>

namespace starloom {

// Binds the Edit and Selection menu items to the commands that change stars, and runs those
// commands. A click calls a core function on the shared map, and what it returns goes to the
// history with a caption, so that one click makes one step. Symmetry first asks for a number, and
// a refused turn ends in a message instead of a step. The actions must exist before they are
// connected, which is why buildMenu calls this only after creating them.
void TMain::connectEditCommands(QMenu*) {
    connect(actTurnX, &QAction::triggered, this, [this] { turnAroundClick(MirrorAxis::X); });
    connect(actTurnY, &QAction::triggered, this, [this] { turnAroundClick(MirrorAxis::Y); });
    connect(actTurnBoth, &QAction::triggered, this, [this] { turnAroundClick(MirrorAxis::Both); });
    connect(actRerollTemps, &QAction::triggered, this, [this] { rerollTempsClick(); });
    connect(actRerollNames, &QAction::triggered, this, [this] { rerollNamesClick(); });
    connect(actSymmetry, &QAction::triggered, this, [this] { symmetryClick(); });
    connect(actDeleteSelection, &QAction::triggered, this, [this] { deleteSelectionClick(); });
    connect(actCopySelection, &QAction::triggered, this, [this] {
        if (!map_.selection().empty())
            program_.editStamp->stampFromSelection();
    });
    connect(actStamp, &QAction::triggered, this, [this] {
        // On a window that is already open but covered by another, show() changes nothing, so
        // raise() brings it to the front.
        program_.stamp->show();
        program_.stamp->raise();
    });
    connect(actListOfStars, &QAction::triggered, this, [this] {
        program_.listOfStars->show();
        program_.listOfStars->raise();
    });
}

void TMain::turnAroundClick(MirrorAxis axis) {
    const QString text = axis == MirrorAxis::X   ? tr("x-axis")
                         : axis == MirrorAxis::Y ? tr("y-axis")
                                                 : tr("both");
    try {
        // mirrorStars runs before push is entered, so when it throws EditRefused no step is
        // recorded and the user only sees the reason.
        program_.history.push(text, mirrorStars(map_, axis));
    } catch (const EditRefused& e) {
        program_.dialogs.message(this, toQt(e.what()));
    }
}

void TMain::rerollTempsClick() {
    program_.history.push(tr("reroll temps"), rerollTemps(map_));
}

void TMain::rerollNamesClick() {
    program_.history.push(tr("reroll Names"), rerollNames(map_, program_.namePool));
    // Told after the push, so that whoever shows a star reads its name once the step is in the
    // history.
    program_.history.notify(MapChange::ShownStar);
}

void TMain::symmetryClick() {
    QDialog ask(this);
    ask.setObjectName(QStringLiteral("SymmetryDialog"));
    ask.setWindowTitle(tr("symmetry .."));
    auto* players = new QSpinBox(&ask);
    players->setObjectName(QStringLiteral("inPlayers"));
    players->setRange(kMinSymmetry, kMaxSymmetry);
    players->setValue(symmetryPlayers_);
    auto* note = new QLabel(tr("The stars of the first wedge about the map's centre are kept\n"
                               "and copied for every other player."),
                            &ask);
    auto* form = new QFormLayout(&ask);
    form->addRow(tr("number of players"), players);
    form->addRow(note);
    addOkCancel(ask, *form);
    if (program_.dialogs.runModal(ask) != QDialog::Accepted)
        return;
    // Only OK gets here. The number is kept as the start value of the next asking, while Cancel
    // leaves both it and the map alone.
    symmetryPlayers_ = players->value();
    SymmetryResult result = makeSymmetric(map_, program_.namePool, symmetryPlayers_);
    // The edit is moved into the history, so from here on result.edit no longer holds it; the
    // message needs only the counts.
    program_.history.push(tr("symmetry for %1 players").arg(symmetryPlayers_),
                          std::move(result.edit));
    program_.dialogs.message(this, toQt(symmetryCounts(result)));
}

void TMain::deleteSelectionClick() {
    // No question is asked first, since the deletion is a step that Undo can take back.
    program_.history.push(tr("delete Selection"), deleteSelection(map_));
}

} // namespace starloom
