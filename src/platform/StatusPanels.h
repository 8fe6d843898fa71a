// The panels of a status bar: each as wide as the widest text it showed for
// the current map, a narrow window taking room from the least important
// panel first (its text elided), and never widened by the panels.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>

namespace starloom {

// A sunken panel whose text is elided at its right end when its room is
// short. `rank`: how important it is; the lowest gives up its room first.
class StatusPanel : public QLabel {
    Q_OBJECT
public:
    StatusPanel(const QString& name, int rank, QWidget* parent);

    // A text the panel keeps room for from the start, such as the widest
    // position; digits count as the widest digit.
    void keepRoomFor(const QString& text);
    // A new map: room for what it shows from now on, and the kept texts.
    void forgetWidest();
    // Forms of one text, the longest first: the panel keeps room for the
    // last and shows the first that its room holds whole, until another
    // text is set.
    void setForms(const QStringList& forms);
    // Room for the widest text seen since forgetWidest.
    QSize sizeHint() const override;
    // None: the panels never make the window wider.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int widthOf(const QString& text) const;
    void showFittingForm();
    bool showsForm() const;
    QString kept_;
    QStringList forms_;
    QString shownForm_; // null before the first choice
    mutable int widest_ = 0;
};

// The row of panels: each gets its size hint while the row is wide enough,
// what is left goes to the stretched ones; a narrow row takes its shortfall
// from the panels of the lowest "statusRank" first. Its minimum width is 0.
class StatusRowLayout : public QHBoxLayout {
public:
    using QHBoxLayout::QHBoxLayout;
    void setGeometry(const QRect& rect) override;
    QSize minimumSize() const override;
};

inline constexpr char kStatusRank[] = "statusRank";

} // namespace starloom
