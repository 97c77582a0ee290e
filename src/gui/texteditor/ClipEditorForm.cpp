// The editor's controls and menus, as the constructor builds them.
#include "foundation/PreviewFile.h"
#include "gui/common/HelpPanel.h"
#include "gui/texteditor/ClipEditor.h"
#include "gui/texteditor/ClipEditorTexts.h"
#include "gui/texteditor/ClipTextBox.h"
#include "texteditor/ClipEditSession.h"
#include "texteditor/LogonTemplate.h"
#include "texttools/DateStampClip.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

namespace {
// Width of the help panel in pixels, and the least height given to its text.
constexpr int HelpWidth = 180;
constexpr int HelpTextMinimumHeight = 120;
} // namespace

void ClipEditor::buildControls()
{
    // The tools frame sits above a row holding the text box, which takes all spare space, and the
    // side panel.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    m_toolsFrame = buildToolsFrame();
    outer->addWidget(m_toolsFrame);
    auto* body = new QHBoxLayout;
    m_text = new ClipTextBox(this);
    // With the scroll bar always shown, the text's wrap width does not change as lines are added.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->addWidget(m_text, 1);
    body->addWidget(buildPanel());
    outer->addLayout(body, 1);

    m_help->track(m_text, ClipEditorHelp::clipText());
    connect(m_text, &ClipTextBox::cutRequested, this, &ClipEditor::cut);
    connect(m_text, &ClipTextBox::copyRequested, this, &ClipEditor::copy);
    connect(m_text, &ClipTextBox::pasteRequested, this, &ClipEditor::paste);
    connect(m_text, &ClipTextBox::undoRequested, this, &ClipEditor::undo);
    connect(m_text, &ClipTextBox::redoRequested, this, &ClipEditor::redo);
    // A key press halts the undo timer and gives the undo list the caret; release restarts the
    // timer, so a tick comes only after typing pauses.
    connect(m_text, &ClipTextBox::keyPressed, this, [this] {
        m_undoTimer.stop();
        m_undo.keyPressed(caret());
    });
    connect(m_text, &ClipTextBox::keyReleased, this, [this] { m_undoTimer.start(); });
    // Items are enabled for the current selection, clipboard and undo list before the menu opens
    // at the point.
    connect(m_text, &ClipTextBox::menuRequested, this, [this](const QPoint& position) {
        onEditMenu();
        m_editMenu->exec(position);
    });

    // Tab order: text, caption, Save, Cancel, the tools, Undo, Redo, the colours.
    QList<QWidget*> order {m_text, m_caption, m_save, m_cancel};
    for (const EditorToolButton& entry : editorToolButtons()) {
        order.append(toolButton(entry.tool));
    }
    order.append(m_undoButton);
    order.append(m_redoButton);
    for (QToolButton* colour : m_colours) {
        order.append(colour);
    }
    // Each widget is chained to the next, so text, caption, Save, Cancel give the pairs text to
    // caption, caption to Save, Save to Cancel.
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }

    // Window context makes each shortcut work while any widget in the editor window has focus.
    const auto shortcut = [this](const QKeySequence& key, auto slot) {
        auto* sc = new QShortcut(key, this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Escape), &ClipEditor::requestClose);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &ClipEditor::save);
    shortcut(QKeySequence(Qt::Key_F1), &ClipEditor::toggleTextAndCaption);
    // F2 and the Tab Shortcuts entry both put focus on the first colour.
    shortcut(QKeySequence(Qt::Key_F2), [this] { m_colours.front()->setFocus(); });
}

QWidget* ClipEditor::buildToolsFrame()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    // Six tools per row: the eighth tool, index 7, lands at row 1, column 1.
    int index = 0;
    for (const EditorToolButton& entry : editorToolButtons()) {
        auto* button = new QPushButton(entry.caption, frame);
        // TabFocus lets Tab reach the button while a click leaves the focus where it was.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        m_tools.insert(static_cast<int>(entry.tool), button);
        grid->addWidget(button, index / 6, index % 6);
        ++index;
        m_help->track(button, entry.help);
        connect(button, &QPushButton::clicked, this, [this, tool = entry.tool] { runTool(tool); });
        // A tool with an alternate keeps that tool's number in the otherTool property and passes
        // its events through the editor's eventFilter.
        if (entry.other) {
            button->setProperty("otherTool", static_cast<int>(*entry.other));
            button->installEventFilter(this);
        }
    }
    m_undoButton = new QPushButton(QStringLiteral("Un&do"), frame);
    m_redoButton = new QPushButton(QStringLiteral("Redo"), frame);
    for (QPushButton* button : {m_undoButton, m_redoButton}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }
    // Undo and Redo are placed at row 1, columns 5 and 6.
    grid->addWidget(m_undoButton, 1, 5);
    grid->addWidget(m_redoButton, 1, 6);
    connect(m_undoButton, &QPushButton::clicked, this, &ClipEditor::undo);
    connect(m_redoButton, &QPushButton::clicked, this, &ClipEditor::redo);
    return frame;
}

QWidget* ClipEditor::buildPanel()
{
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton(QStringLiteral("Save"), panel);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), panel);
    for (QPushButton* button : {m_save, m_cancel}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(button);
    }
    connect(m_save, &QPushButton::clicked, this, &ClipEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &ClipEditor::cancel);
    m_help->track(m_save, ClipEditorHelp::save());
    m_help->track(m_cancel, ClipEditorHelp::cancel());

    m_help->setTextMinimumHeight(HelpTextMinimumHeight);
    m_help->setFixedWidth(HelpWidth);
    // The help panel tracks itself with the quick help, and the stretch of 1 gives it the panel's
    // spare height.
    m_help->track(m_help, ClipEditorHelp::quickHelp());
    layout->addWidget(m_help, 1);

    layout->addWidget(new QLabel(QStringLiteral("Clip Name"), panel));
    m_caption = new QLineEdit(panel);
    // The caption holds no more characters than PreviewFile::CaptionWidth.
    m_caption->setMaxLength(static_cast<int>(PreviewFile::CaptionWidth));
    m_caption->installEventFilter(this);
    layout->addWidget(m_caption);
    m_help->track(m_caption, ClipEditorHelp::caption());

    layout->addWidget(new QLabel(QStringLiteral("Color"), panel));
    auto* colours = new QGridLayout;
    colours->setSpacing(2);
    m_colourGroup = new QButtonGroup(this);
    // Exclusive, so one colour is checked at a time; each button's id is its index, which
    // checkedId gives back as the chosen colour.
    m_colourGroup->setExclusive(true);
    for (int n = 0; n < ColourCount; ++n) {
        auto* button = new QToolButton(panel);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(28, 20);
        // Button n shows entry n of DateStamp's colour buttons, turned into RGB by CellPalette.
        const QColor colour
            = QColor::fromRgb(CellPalette::toRgb(DateStamp::colourButtons()[static_cast<std::size_t>(n)]));
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }"
                                             "QToolButton:checked { border: 3px solid black; }")
                                  .arg(colour.name()));
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        m_colourGroup->addButton(button, n);
        m_colours[static_cast<std::size_t>(n)] = button;
        // Five per row: button 7 is at row 1, column 2, and the 15 buttons fill three rows.
        colours->addWidget(button, n / 5, n % 5);
        m_help->track(button, ClipEditorHelp::colour());
    }
    layout->addLayout(colours);
    // The side panel is fixed at 190 wide, 10 more than the help panel inside it.
    panel->setFixedWidth(190);
    return panel;
}

void ClipEditor::buildMenus()
{
    auto* bar = new QMenuBar(this);
    // The bar goes on the layout buildControls made, so buildMenus must run after it.
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Save and Exit"), this, &ClipEditor::save);
    // Each Print entry passes its own page orientation.
    file->addAction(QStringLiteral("Print...  (Portrait )"), this, [this] { print(QPageLayout::Portrait); });
    file->addAction(QStringLiteral("Print... ( &Landscape )"), this, [this] { print(QPageLayout::Landscape); });
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &ClipEditor::requestClose);

    m_editMenu = bar->addMenu(QStringLiteral("Edit"));
    // The Edit menu refreshes its items' enabled state each time it opens.
    connect(m_editMenu, &QMenu::aboutToShow, this, &ClipEditor::onEditMenu);
    // The object names undo, redo, cut, copy and paste are what onEditMenu looks up.
    m_editMenu->addAction(QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), this, &ClipEditor::undo)
        ->setObjectName(QStringLiteral("undo"));
    m_editMenu->addAction(QStringLiteral("Redo"), this, &ClipEditor::redo)->setObjectName(QStringLiteral("redo"));
    m_editMenu->addSeparator();
    m_editMenu->addAction(QStringLiteral("Cut"), this, &ClipEditor::cut)->setObjectName(QStringLiteral("cut"));
    m_editMenu->addAction(QStringLiteral("C&opy"), this, &ClipEditor::copy)->setObjectName(QStringLiteral("copy"));
    m_editMenu->addAction(QStringLiteral("Paste"), this, &ClipEditor::paste)->setObjectName(QStringLiteral("paste"));
    m_editMenu->addSeparator();
    m_editMenu->addAction(QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F), this, &ClipEditor::openFind);
    m_editMenu->addAction(QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), this, &ClipEditor::findNext);
    m_editMenu->addAction(QStringLiteral("Re&place"),
                          QKeySequence(Qt::CTRL | Qt::Key_H),
                          this,
                          &ClipEditor::openReplace);
    m_editMenu->addSeparator();
    // Select All goes straight to the text box.
    m_editMenu->addAction(QStringLiteral("Select All"),
                          QKeySequence(Qt::CTRL | Qt::Key_A),
                          m_text,
                          &QPlainTextEdit::selectAll);
    m_editMenu->addAction(QStringLiteral("Insert Tab"),
                          QKeySequence(Qt::CTRL | Qt::Key_T),
                          this,
                          &ClipEditor::insertTab);

    QMenu* format = bar->addMenu(QStringLiteral("F&ormat"));
    format->addAction(QStringLiteral("Font..."), this, &ClipEditor::chooseFont);
    format->addSeparator();
    // These two entries only switch between the Tools menu and the button bar through
    // setUseToolsBar.
    format->addAction(QStringLiteral("Use Tools Menu"), this, [this] { setUseToolsBar(false); });
    format->addAction(QStringLiteral("Use Tools &Button Bar"), this, [this] { setUseToolsBar(true); });

    m_toolsMenu = bar->addMenu(QStringLiteral("Tools"));
    for (const EditorToolMenuItem& entry : editorToolMenuItems()) {
        if (entry.separatorBefore) {
            m_toolsMenu->addSeparator();
        }
        // A Tools menu entry runs the same runTool as its button.
        m_toolsMenu->addAction(entry.caption, this, [this, tool = entry.tool] { runTool(tool); });
    }

    QMenu* tabs = bar->addMenu(QStringLiteral("Tab Shortcuts"));
    tabs->setObjectName(QStringLiteral("tabShortcuts"));
    tabs->addAction(QStringLiteral("Edit Clip to Edit Caption Toggle      F1"),
                    this,
                    &ClipEditor::toggleTextAndCaption);
    tabs->addAction(QStringLiteral("Jump to Colors      F2"), this, [this] { m_colours.front()->setFocus(); });
}

void ClipEditor::buildLogonPanel()
{
    // As a child of the text box's viewport, the panel lies over the text area at 8,8.
    m_logonPanel = new QWidget(m_text->viewport());
    m_logonPanel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_logonPanel);
    m_logonButton = new QPushButton(LogonTemplate::OfferText, m_logonPanel);
    // NoFocus keeps a click on the offer from taking focus from the text box.
    m_logonButton->setFocusPolicy(Qt::NoFocus);
    auto* what = new QLabel(LogonTemplate::WhatIsText, m_logonPanel);
    QFont bold = what->font();
    bold.setBold(true);
    what->setFont(bold);
    auto* explanation = new QLabel(LogonTemplate::explanation(), m_logonPanel);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    explanation->setFixedWidth(400);
    layout->addWidget(m_logonButton);
    layout->addWidget(what);
    layout->addWidget(explanation);
    // The panel is as tall as its wrapped text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_logonPanel->move(8, 8);
    connect(m_logonButton, &QPushButton::clicked, this, &ClipEditor::insertLogonTemplate);
}

void ClipEditor::updateLogonPanel()
{
    // Shown only for an encrypted clip with an empty document; the constructor and every
    // contentsChanged call this.
    m_logonPanel->setVisible(m_session.content().encrypted && m_text->document()->isEmpty());
}

void ClipEditor::insertLogonTemplate()
{
    // The template replaces the whole text, and a snapshot records it in the undo list.
    m_text->setPlainText(LogonTemplate::text());
    takeSnapshot();
    m_text->setFocus();
}

} // namespace corvane
