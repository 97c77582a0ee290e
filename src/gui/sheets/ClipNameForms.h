#pragma once

#include "gui/common/FormStyle.h"
#include "gui/sheets/ClipRename.h"

#include <QDialog>
#include <QWidget>

#include <array>
#include <optional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace corvane {

// The fifteen highlight colours under "Clip Highlight Color", three rows of five. Arrows move between them;
// the focused one shows "[?]"; Enter or a click chooses one.
class ColourButtonGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PerRow = 5;

    explicit ColourButtonGrid(QWidget* parent);

    std::optional<int> chosen() const;
    void choose(std::optional<int> button);
    QPushButton* button(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }

signals:
    // A colour was chosen by Enter on it.
    void chosenByKey();
    void chosenByClick();
    // End: the keys go on to OK.
    void endPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QPushButton*, 15> m_buttons {};
    QButtonGroup* m_group;
};

// " Rename Clip": a clip's caption and highlight colour.
class RenameClipForm : public QDialog
{
    Q_OBJECT

public:
    RenameClipForm(const ClipRenameStart& start, const FormStyle& style, QWidget* parent);

    QString caption() const;
    std::optional<int> colourButton() const { return m_colours->chosen(); }
    QLineEdit* captionBox() const { return m_caption; }
    ColourButtonGrid* colours() const { return m_colours; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_caption;
    ColourButtonGrid* m_colours;
    QPushButton* m_ok;
};

// " Highlight Clip": one colour and a name root for several clips.
class RecolorForm : public QDialog
{
    Q_OBJECT

public:
    RecolorForm(const FormStyle& style, QWidget* parent);

    // The choice made by OK; empty after Esc.
    RecolorChoice choice() const;
    QLineEdit* nameRoot() const { return m_root; }
    ColourButtonGrid* colours() const { return m_colours; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_root;
    ColourButtonGrid* m_colours;
    QPushButton* m_ok;
};

} // namespace corvane
