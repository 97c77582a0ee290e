#include "gui/texteditor/ClipEditor.h"

#include "foundation/ClipCaption.h"
#include "foundation/OptionsRecord.h"
#include "foundation/PreviewFile.h"
#include "gui/texteditor/ClipTextBox.h"
#include "gui/texteditor/ClipTextPrinter.h"
#include "gui/texteditor/FindForms.h"
#include "texteditor/ClipEditSession.h"
#include "texteditor/LogonTemplate.h"
#include "texttools/DateStampClip.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace corvane {

namespace {

const QString FallbackFont = QStringLiteral("MS Sans Serif");
constexpr int FallbackFontSize = 8;
constexpr int MaximizedState = 2;

struct ToolButtonEntry
{
    EditorTool tool;
    const char* caption;
    // The right-click (and Ctrl+Enter) form, if the button has two.
    std::optional<EditorTool> other;
    const char* helpTitle;
    QStringList help;
};

const QList<ToolButtonEntry>& toolButtons()
{
    static const QList<ToolButtonEntry> entries {
        {EditorTool::UpperCase, "Upper Case", {}, "Upper Case", {"Changes clip to all capitals."}},
        {EditorTool::ProperCase, "Proper Case", {}, "Propper Case", {"Capitalizes the first letter of each word."}},
        {EditorTool::Spaces,
         "Sp&aces",
         {},
         "Spaces",
         {"Removes duplicate spaces within text.", "Removes leading spaces from the start of lines."}},
        {EditorTool::Html,
         "HTML",
         {},
         "HTML",
         {"Strips HTML.", "Removes this type of formatting:-", "<b>  </b>  <br>  <p>  &nbsp;"}},
        {EditorTool::BlankLines,
         "Blank lines",
         {},
         "Blank lines",
         {"Reduces spacing of paragraphs to a single blank line.", "Removes leading and trailing blank lines."}},
        {EditorTool::AddLineFeeds,
         "Line &Feeds",
         EditorTool::RemoveLineFeeds,
         "Line Feeds",
         {"Left click adds a line feed to each line.",
          "Right click removes a line feed wherever there is more than one.",
          "KEYBOARD USERS - Use Enter to add and Ctrl+Enter to remove line feeds."}},
        {EditorTool::LowerCase, "Lower Case", {}, "Lower Case", {"Removes all capital letters."}},
        {EditorTool::SentenceCase,
         "Se&ntence Case",
         {},
         "Sentence Case",
         {"Capitalizes the first letter of the first word of each sentence."}},
        {EditorTool::WordWrapLongLines,
         "Word Wrap",
         EditorTool::WordWrapAll,
         "Word Wrap",
         {"Allows paragraphs with fixed line lengths to word wrap properly.",
          "Left click leaves lines of less than 35 characters which you probably won't want to wrap. To wrap "
          "all lines, right click on this button.",
          "KEYBOARD USERS - Use Enter for left click and Ctrl+Enter for right click"}},
        {EditorTool::EmailChevrons,
         "Email >",
         {},
         "Email >",
         {"Removes > marks from email messages. - Changes:-", "> > Dear Sam,   to   Dear Sam,"}},
        {EditorTool::Ascii,
         "ASCI&I",
         {},
         "ASCII",
         {"Strips non ASCII characters", "..........", "Removes characters like:-"}},
    };
    return entries;
}

struct ToolMenuEntry
{
    const char* caption;
    EditorTool tool;
    bool separatorBefore;
};

const QList<ToolMenuEntry>& toolMenuItems()
{
    static const QList<ToolMenuEntry> items {
        {"Upper Case", EditorTool::UpperCase, false},
        {"Lower Case", EditorTool::LowerCase, false},
        {"Proper Case", EditorTool::ProperCase, false},
        {"Sentence Case", EditorTool::SentenceCase, false},
        {"Remove surplus spaces", EditorTool::Spaces, true},
        {"Remove surplus &blank lines", EditorTool::BlankLines, false},
        {"Word Wrap  (Lines over 35 characters )", EditorTool::WordWrapLongLines, false},
        {"Word Wrap ( &All )", EditorTool::WordWrapAll, false},
        {"Remove &HTML Formatting", EditorTool::Html, true},
        {"Remove &email indent markers (>>)", EditorTool::EmailChevrons, false},
        {"Remove &non ASCII characters (\u00a7\u00b0\u00a8\u00fe Etc.)", EditorTool::Ascii, false},
        {"Add a line &feed to each line", EditorTool::AddLineFeeds, false},
        {"Remo&ve a line feed wherever there is more than one", EditorTool::RemoveLineFeeds, false},
    };
    return items;
}

QStringList lines(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

} // namespace

ClipEditor::ClipEditor(ClipEditSession& session,
                       OptionsRecord& options,
                       SearchState& search,
                       ClipEditorHost host,
                       QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_session(session)
    , m_options(options)
    , m_search(search)
    , m_host(std::move(host))
{
    setWindowTitle(Title);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    buildControls();
    buildMenus();
    buildLogonPanel();

    const EditContent& content = m_session.content();
    // Line breaks come back as they were: a clip written with CR LF keeps them, and so does a logon set.
    m_crlf = content.text.contains(QStringLiteral("\r\n")) || (content.encrypted && content.text.isEmpty());
    m_text->setSecret(content.encrypted);
    m_text->setPlainText(content.text);
    m_caption->setText(content.caption);
    m_colours[static_cast<std::size_t>(std::clamp(content.colourButton, 0, ColourCount - 1))]->setChecked(true);
    applyFont();
    setUseToolsBar(m_options.editorUseTools != 0);
    m_undo.reset(currentText(), 0);
    updateLogonPanel();

    connect(m_text->document(), &QTextDocument::contentsChanged, this, [this] {
        m_textCacheValid = false;
        updateLogonPanel();
    });
    m_undoTimer.setInterval(UndoTimerMs);
    connect(&m_undoTimer, &QTimer::timeout, this, &ClipEditor::undoTimerTick);
    m_undoTimer.start();
    m_undoButtonsTimer.setInterval(UndoButtonsTimerMs);
    connect(&m_undoButtonsTimer, &QTimer::timeout, this, &ClipEditor::updateUndoButtons);
    m_undoButtonsTimer.start();
    m_positionTimer.setInterval(PositionTimerMs);
    connect(&m_positionTimer, &QTimer::timeout, this, &ClipEditor::storePosition);
    restoreWindow();
    m_positionTimer.start();
    updateUndoButtons();
    m_text->setFocus();
}

ClipEditor::~ClipEditor()
{
    if (m_replace) {
        delete m_replace;
    }
}

void ClipEditor::buildControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    m_toolsFrame = buildToolsFrame();
    outer->addWidget(m_toolsFrame);
    auto* body = new QHBoxLayout;
    m_text = new ClipTextBox(this);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body->addWidget(m_text, 1);
    body->addWidget(buildPanel());
    outer->addLayout(body, 1);

    setHelp(m_text, lines({"Clip Text", "Edit or create your clip here.", "For Cut/Copy/Paste use right click."}));
    connect(m_text, &ClipTextBox::cutRequested, this, &ClipEditor::cut);
    connect(m_text, &ClipTextBox::copyRequested, this, &ClipEditor::copy);
    connect(m_text, &ClipTextBox::pasteRequested, this, &ClipEditor::paste);
    connect(m_text, &ClipTextBox::undoRequested, this, &ClipEditor::undo);
    connect(m_text, &ClipTextBox::redoRequested, this, &ClipEditor::redo);
    connect(m_text, &ClipTextBox::keyPressed, this, [this] {
        m_undoTimer.stop();
        m_undo.keyPressed(caret());
    });
    connect(m_text, &ClipTextBox::keyReleased, this, [this] { m_undoTimer.start(); });
    connect(m_text, &ClipTextBox::menuRequested, this, [this](const QPoint& position) {
        onEditMenu();
        m_editMenu->exec(position);
    });

    // Tab order: text, caption, Save, Cancel, the tools, Undo, Redo, the colours.
    QList<QWidget*> order {m_text, m_caption, m_save, m_cancel};
    for (const ToolButtonEntry& entry : toolButtons()) {
        order.append(m_tools.value(static_cast<int>(entry.tool)));
    }
    order.append(m_undoButton);
    order.append(m_redoButton);
    for (QToolButton* colour : m_colours) {
        order.append(colour);
    }
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order.at(i - 1), order.at(i));
    }

    const auto shortcut = [this](const QKeySequence& key, auto slot) {
        auto* sc = new QShortcut(key, this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_Escape), &ClipEditor::requestClose);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &ClipEditor::save);
    shortcut(QKeySequence(Qt::Key_F1), [this] {
        if (m_text->hasFocus()) {
            m_caption->setFocus();
        } else {
            m_text->setFocus();
        }
    });
    shortcut(QKeySequence(Qt::Key_F2), [this] { m_colours.front()->setFocus(); });
}

QWidget* ClipEditor::buildToolsFrame()
{
    auto* frame = new QWidget(this);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    int index = 0;
    for (const ToolButtonEntry& entry : toolButtons()) {
        auto* button = new QPushButton(QString::fromUtf8(entry.caption), frame);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
        m_tools.insert(static_cast<int>(entry.tool), button);
        grid->addWidget(button, index / 6, index % 6);
        ++index;
        QStringList help = entry.help;
        help.prepend(QString::fromUtf8(entry.helpTitle));
        if (entry.tool == EditorTool::Ascii) {
            QString samples;
            for (int code = 230; code <= 250; ++code) {
                samples.append(QChar(code));
            }
            help.append(samples);
        }
        setHelp(button, help);
        connect(button, &QPushButton::clicked, this, [this, tool = entry.tool] { runTool(tool); });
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
    setHelp(m_save, lines({"Save", "Save changes and exit.", "Keyboard shortcut:  Ctrl+S"}));
    setHelp(m_cancel, lines({"Cancel", "Exit to main window.", "Keyboard shortcut:  Esc"}));

    auto* helpBox = new QWidget(panel);
    auto* helpLayout = new QVBoxLayout(helpBox);
    m_helpTitle = new QLabel(helpBox);
    m_helpTitle->setTextFormat(Qt::PlainText);
    QFont bold = m_helpTitle->font();
    bold.setBold(true);
    m_helpTitle->setFont(bold);
    m_helpText = new QLabel(helpBox);
    m_helpText->setTextFormat(Qt::PlainText);
    m_helpText->setWordWrap(true);
    m_helpText->setMinimumHeight(120);
    m_helpText->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    helpLayout->addWidget(m_helpTitle);
    helpLayout->addWidget(m_helpText, 1);
    helpBox->setFixedWidth(180);
    layout->addWidget(helpBox, 1);
    setHelp(helpBox,
            lines({"Quick Help",
                   "Shows help for the item the mouse is over.",
                   "KEYBOARD USERS - Park the mouse off this dialog to see help for the item currently tabbed to.",
                   "MAGNIFIER USERS - Hold down the Ctrl key to freeze help while you move the mouse here."}));

    layout->addWidget(new QLabel(QStringLiteral("Clip Name"), panel));
    m_caption = new QLineEdit(panel);
    m_caption->setMaxLength(static_cast<int>(PreviewFile::CaptionWidth));
    m_caption->installEventFilter(this);
    layout->addWidget(m_caption);
    setHelp(m_caption,
            lines({"Caption",
                   "Enter a name for the clip on the main window.",
                   "Or leave blank to use the first few words of the clip."}));

    layout->addWidget(new QLabel(QStringLiteral("Color"), panel));
    auto* colours = new QGridLayout;
    colours->setSpacing(2);
    m_colourGroup = new QButtonGroup(this);
    m_colourGroup->setExclusive(true);
    for (int n = 0; n < ColourCount; ++n) {
        auto* button = new QToolButton(panel);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(28, 20);
        const QColor colour
            = QColor::fromRgb(CellPalette::toRgb(DateStamp::colourButtons()[static_cast<std::size_t>(n)]));
        button->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }"
                                             "QToolButton:checked { border: 3px solid black; }")
                                  .arg(colour.name()));
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
        m_colourGroup->addButton(button, n);
        m_colours[static_cast<std::size_t>(n)] = button;
        colours->addWidget(button, n / 5, n % 5);
        setHelp(button, lines({"Color", "Set the highlight color for the clip name on the main window."}));
    }
    layout->addLayout(colours);
    panel->setFixedWidth(190);
    return panel;
}

void ClipEditor::buildMenus()
{
    auto* bar = new QMenuBar(this);
    layout()->setMenuBar(bar);
    QMenu* file = bar->addMenu(QStringLiteral("File"));
    file->addAction(QStringLiteral("Save and Exit"), this, &ClipEditor::save);
    file->addAction(QStringLiteral("Print...  (Portrait )"), this, [this] { print(QPageLayout::Portrait); });
    file->addAction(QStringLiteral("Print... ( &Landscape )"), this, [this] { print(QPageLayout::Landscape); });
    file->addSeparator();
    file->addAction(QStringLiteral("Exit"), this, &ClipEditor::requestClose);

    m_editMenu = bar->addMenu(QStringLiteral("Edit"));
    connect(m_editMenu, &QMenu::aboutToShow, this, &ClipEditor::onEditMenu);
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
    format->addAction(QStringLiteral("Use Tools Menu"), this, [this] { setUseToolsBar(false); });
    format->addAction(QStringLiteral("Use Tools &Button Bar"), this, [this] { setUseToolsBar(true); });

    m_toolsMenu = bar->addMenu(QStringLiteral("Tools"));
    for (const ToolMenuEntry& entry : toolMenuItems()) {
        if (entry.separatorBefore) {
            m_toolsMenu->addSeparator();
        }
        m_toolsMenu->addAction(QString::fromUtf8(entry.caption), this, [this, tool = entry.tool] { runTool(tool); });
    }

    QMenu* tabs = bar->addMenu(QStringLiteral("Tab Shortcuts"));
    tabs->setObjectName(QStringLiteral("tabShortcuts"));
    tabs->addAction(QStringLiteral("Edit Clip to Edit Caption Toggle      F1"), this, [this] {
        if (m_text->hasFocus()) {
            m_caption->setFocus();
        } else {
            m_text->setFocus();
        }
    });
    tabs->addAction(QStringLiteral("Jump to Colors      F2"), this, [this] { m_colours.front()->setFocus(); });
}

void ClipEditor::buildLogonPanel()
{
    m_logonPanel = new QWidget(m_text->viewport());
    m_logonPanel->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(m_logonPanel);
    m_logonButton = new QPushButton(LogonTemplate::OfferText, m_logonPanel);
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
    m_logonPanel->setVisible(m_session.content().encrypted && m_text->document()->isEmpty());
}

void ClipEditor::insertLogonTemplate()
{
    m_text->setPlainText(LogonTemplate::text());
    takeSnapshot();
    m_text->setFocus();
}

void ClipEditor::setHelp(QWidget* item, QStringList lines)
{
    m_help.insert(item, std::move(lines));
    item->installEventFilter(this);
}

void ClipEditor::showHelp(QWidget* item)
{
    if (item == m_helpShown || !m_help.contains(item)) {
        return;
    }
    m_helpShown = item;
    const QStringList lines = m_help.value(item);
    m_helpTitle->setText(lines.value(0));
    m_helpText->setText(lines.mid(1).join(QStringLiteral("\n\n")));
}

bool ClipEditor::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        if (QApplication::keyboardModifiers() == Qt::NoModifier) {
            showHelp(widget);
        }
        break;
    case QEvent::FocusIn:
        showHelp(widget);
        break;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton && widget->property("otherTool").isValid()) {
            runTool(static_cast<EditorTool>(widget->property("otherTool").toInt()));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (handleKey(watched, static_cast<QKeyEvent*>(event))) {
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool ClipEditor::handleKey(QObject* watched, QKeyEvent* key)
{
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter) {
        return false;
    }
    if (watched == m_caption) {
        save();
        return true;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->property("otherTool").isValid() && key->modifiers() != Qt::NoModifier) {
        runTool(static_cast<EditorTool>(widget->property("otherTool").toInt()));
        return true;
    }
    if (auto* colour = qobject_cast<QToolButton*>(watched); colour && m_colourGroup->id(colour) >= 0) {
        colour->setChecked(true);
        return true;
    }
    return false;
}

void ClipEditor::changeEvent(QEvent* event)
{
    // While the Replace dialog is open it stays above the editor.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_replace) {
        m_replace->raise();
    }
    QWidget::changeEvent(event);
}

void ClipEditor::applyFont()
{
    const QString name = m_options.editorFontName.trimmed();
    QFont font(name.isEmpty() ? FallbackFont : name);
    font.setPointSize(m_options.editorFontSize > 0 ? m_options.editorFontSize : FallbackFontSize);
    font.setBold(m_options.editorFontBold != 0);
    font.setItalic(m_options.editorFontItalic != 0);
    font.setUnderline(m_options.editorFontUnderline != 0);
    font.setStrikeOut(m_options.editorFontStrikethru != 0);
    m_text->setFont(font);
}

void ClipEditor::chooseFont()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, m_text->font(), this);
    if (!ok) {
        return;
    }
    m_text->setFont(chosen);
    m_options.editorFontName = chosen.family();
    m_options.editorFontSize = static_cast<std::int16_t>(std::lround(chosen.pointSizeF()));
    m_options.editorFontBold = chosen.weight() > QFont::Normal ? 1 : 0;
    m_options.editorFontItalic = chosen.italic() ? 1 : 0;
    m_options.editorFontStrikethru = chosen.strikeOut() ? 1 : 0;
    m_options.editorFontUnderline = chosen.underline() ? 1 : 0;
    if (m_host.saveOptions) {
        m_host.saveOptions();
    }
}

void ClipEditor::setUseToolsBar(bool bar)
{
    m_toolsFrame->setVisible(bar);
    m_toolsMenu->menuAction()->setVisible(!bar);
    const std::uint8_t stored = bar ? 1 : 0;
    if (m_options.editorUseTools != stored) {
        m_options.editorUseTools = stored;
        if (m_host.saveOptions) {
            m_host.saveOptions();
        }
    }
}

void ClipEditor::restoreWindow()
{
    const double twips = m_host.twipsPerPixel > 0 ? m_host.twipsPerPixel : 15.0;
    const auto pixels = [twips](int value) { return static_cast<int>(std::lround(value / twips)); };
    const QSize standard(pixels(DefaultWidthTwips), pixels(DefaultHeightTwips));
    QRect rect(pixels(m_options.editorLeft),
               pixels(m_options.editorTop),
               pixels(m_options.editorWidth),
               pixels(m_options.editorHeight));
    const bool maximized = m_options.editorWindowState == MaximizedState;
    if (maximized) {
        rect = QRect(QPoint(pixels(m_options.editorMaxLeft), pixels(m_options.editorMaxTop)), standard);
    }
    const bool saved = m_options.editorWidth > 0 && m_options.editorHeight > 0;
    const bool onScreen = QGuiApplication::screenAt(rect.center()) != nullptr;
    if (!saved || !onScreen) {
        const QWidget* anchor = parentWidget() ? parentWidget() : this;
        const QScreen* screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
        rect = QRect(QPoint(), standard);
        if (screen) {
            rect.moveCenter(screen->availableGeometry().center());
        }
        resize(rect.size());
        move(rect.topLeft());
        return;
    }
    resize(rect.size());
    move(rect.topLeft());
    if (maximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

void ClipEditor::storePosition()
{
    const double twips = m_host.twipsPerPixel > 0 ? m_host.twipsPerPixel : 15.0;
    const auto toTwips = [twips](int value) { return static_cast<std::int32_t>(std::lround(value * twips)); };
    OptionsRecord& o = m_options;
    bool changed = false;
    const auto store = [&changed](auto& field, auto value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    if (isMaximized()) {
        store(o.editorWindowState, static_cast<std::int16_t>(MaximizedState));
        store(o.editorMaxTop, toTwips(y()));
        store(o.editorMaxLeft, toTwips(x()));
    } else if (!isMinimized()) {
        store(o.editorWindowState, static_cast<std::int16_t>(0));
        store(o.editorTop, toTwips(y()));
        store(o.editorLeft, toTwips(x()));
        store(o.editorWidth, toTwips(width()));
        store(o.editorHeight, toTwips(height()));
    }
    if (changed && m_host.saveOptions) {
        m_host.saveOptions();
    }
}

QPushButton* ClipEditor::toolButton(EditorTool tool) const
{
    return m_tools.value(static_cast<int>(tool));
}

const QString& ClipEditor::currentText() const
{
    if (!m_textCacheValid) {
        m_textCache = m_text->toPlainText();
        m_textCacheValid = true;
    }
    return m_textCache;
}

QString ClipEditor::storedText() const
{
    if (!m_crlf) {
        return currentText();
    }
    QString text = currentText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

QString ClipEditor::selectedText() const
{
    // The document marks line breaks with the paragraph separator.
    QString selected = m_text->textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return selected;
}

int ClipEditor::caret() const
{
    return m_text->textCursor().position();
}

void ClipEditor::setTextAndCaret(const QString& text, int position)
{
    m_text->setPlainText(text);
    QTextCursor cursor = m_text->textCursor();
    cursor.setPosition(std::clamp(position, 0, static_cast<int>(m_text->document()->characterCount()) - 1));
    m_text->setTextCursor(cursor);
}

void ClipEditor::select(int start, int length)
{
    QTextCursor cursor = m_text->textCursor();
    const int last = static_cast<int>(m_text->document()->characterCount()) - 1;
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(start + length, 0, last), QTextCursor::KeepAnchor);
    m_text->setTextCursor(cursor);
}

int ClipEditor::chosenColourButton() const
{
    return m_colourGroup->checkedId();
}

void ClipEditor::takeSnapshot()
{
    m_undo.take(currentText(), caret());
}

void ClipEditor::undoTimerTick()
{
    m_undo.timerTick(currentText(), caret());
}

void ClipEditor::updateUndoButtons()
{
    m_undoButton->setEnabled(m_undo.canUndo(currentText()));
    m_redoButton->setEnabled(m_undo.canRedo());
}

void ClipEditor::undo()
{
    if (const auto restored = m_undo.undo(currentText(), caret())) {
        setTextAndCaret(restored->text, restored->caret);
    }
    updateUndoButtons();
}

void ClipEditor::redo()
{
    if (const auto restored = m_undo.redo()) {
        setTextAndCaret(restored->text, restored->caret);
    }
    updateUndoButtons();
}

void ClipEditor::runTool(EditorTool tool)
{
    const QTextCursor cursor = m_text->textCursor();
    EditorText before;
    before.text = currentText();
    before.selectionStart = cursor.selectionStart();
    before.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
    const EditorText after = EditorTools::run(tool, before);
    m_text->setPlainText(after.text);
    if (after.selectionLength > 0) {
        select(after.selectionStart, after.selectionLength);
    }
    m_caption->setText(EditorTools::captionAfter(tool, m_caption->text()));
    takeSnapshot();
    updateUndoButtons();
}

void ClipEditor::onEditMenu()
{
    const bool selection = m_text->textCursor().hasSelection();
    const auto enable = [this](const char* name, bool enabled) {
        for (QAction* action : m_editMenu->actions()) {
            if (action->objectName() == QLatin1String(name)) {
                action->setEnabled(enabled);
            }
        }
    };
    enable("cut", selection);
    enable("copy", selection);
    enable("paste", m_host.clipboardText && m_host.clipboardText().has_value());
    enable("undo", m_undo.canUndo(currentText()));
    enable("redo", m_undo.canRedo());
}

void ClipEditor::cut()
{
    QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        return;
    }
    copy();
    cursor.removeSelectedText();
    m_text->setTextCursor(cursor);
}

void ClipEditor::copy()
{
    const QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection() || !m_host.putText) {
        return;
    }
    m_host.putText(selectedText(), m_session.content().encrypted);
}

void ClipEditor::paste()
{
    if (!m_host.clipboardText) {
        return;
    }
    const std::optional<QString> text = m_host.clipboardText();
    if (!text || text->isEmpty()) {
        return;
    }
    m_text->insertPlainText(*text);
    takeSnapshot();
}

void ClipEditor::insertTab()
{
    m_text->insertPlainText(QStringLiteral("\t"));
}

void ClipEditor::openFind()
{
    FindForm form(FindForm::Kind::Editor, m_search, m_host.alert, selectedText(), this);
    form.setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    form.adjustSize();
    const double twips = m_host.twipsPerPixel > 0 ? m_host.twipsPerPixel : 15.0;
    form.move(frameGeometry().right() - static_cast<int>(60 / twips) - form.width(),
              frameGeometry().top() + static_cast<int>(180 / twips));
    form.exec();
    if (form.requested() && m_search.start > 0) {
        finder2();
    }
}

void ClipEditor::findNext()
{
    if (!m_search.text.isEmpty()) {
        finder2();
    }
}

void ClipEditor::finder2()
{
    const std::optional<TextMatch> match = TextSearch::findNext(currentText(), m_search, false);
    m_text->setFocus();
    if (!match) {
        showSearchComplete();
        return;
    }
    select(match->position, match->length);
}

void ClipEditor::finderReplace(bool matchCase)
{
    const std::optional<TextMatch> match = TextSearch::findNext(currentText(), m_search, matchCase);
    if (!match) {
        showSearchComplete();
        return;
    }
    select(match->position, match->length);
}

void ClipEditor::showSearchComplete()
{
    if (m_host.showMessage) {
        m_host.showMessage(QStringLiteral("      Search complete !      "));
    }
}

void ClipEditor::openReplace()
{
    if (m_replace) {
        m_replace->raise();
        m_replace->activateWindow();
        return;
    }
    auto* form = new ReplaceForm(m_search, selectedText(), this);
    m_replace = form;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::WindowStaysOnTopHint, m_host.keepOnTop);
    connect(form, &ReplaceForm::findRequested, this, &ClipEditor::finderReplace);
    connect(form, &ReplaceForm::replaceRequested, this, [this, form](const QString& replacement) {
        if (!m_text->textCursor().hasSelection()) {
            return;
        }
        replaceSelection(replacement);
        form->find();
    });
    connect(form, &ReplaceForm::replaceAllRequested, this, &ClipEditor::replaceAll);
    form->adjustSize();
    const double twips = m_host.twipsPerPixel > 0 ? m_host.twipsPerPixel : 15.0;
    form->move(frameGeometry().right() - static_cast<int>(60 / twips) - form->width(),
               frameGeometry().top() + static_cast<int>(180 / twips));
    form->show();
}

void ClipEditor::replaceSelection(const QString& replacement)
{
    QTextCursor cursor = m_text->textCursor();
    if (!cursor.hasSelection()) {
        return;
    }
    const int start = cursor.selectionStart();
    const QString text = currentText();
    const QString fitted = TextSearch::fitReplacement(replacement, m_search.text, text, start);
    cursor.insertText(fitted);
    m_text->setTextCursor(cursor);
}

void ClipEditor::replaceAll(const QString& find, const QString& replacement, bool matchCase)
{
    const QString replaced = TextSearch::replaceAll(currentText(), find, replacement, matchCase);
    if (replaced == currentText()) {
        return;
    }
    const int position = caret();
    setTextAndCaret(replaced, position);
    takeSnapshot();
}

void ClipEditor::print(QPageLayout::Orientation orientation)
{
    if (currentText().isEmpty()) {
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(orientation);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted) {
        printTo(printer);
    }
}

bool ClipEditor::printTo(QPrinter& printer) const
{
    return ClipTextPrinter::print(printer, currentText(), m_text->font());
}

void ClipEditor::save()
{
    if (m_finished) {
        return;
    }
    const SaveResult result = m_session.save(storedText(), m_caption->text(), chosenColourButton());
    if (result == SaveResult::NotSaved) {
        return;
    }
    finish();
}

void ClipEditor::cancel()
{
    if (m_finished) {
        return;
    }
    m_session.cancel();
    finish();
}

void ClipEditor::requestClose()
{
    if (m_finished) {
        return;
    }
    if (m_session.isModified(storedText()) && m_host.askSaveChanges && m_host.askSaveChanges()) {
        save();
        return;
    }
    cancel();
}

void ClipEditor::finish()
{
    m_finished = true;
    if (m_replace) {
        m_replace->close();
    }
    m_undoTimer.stop();
    m_undoButtonsTimer.stop();
    m_positionTimer.stop();
    storePosition();
    m_undo.clear();
    // The decrypted text does not outlive the edit in the widget's memory either.
    m_text->clear();
    m_textCache.clear();
    m_textCacheValid = false;
    if (m_host.reloadCells) {
        m_host.reloadCells();
    }
    hide();
    emit finished();
}

void ClipEditor::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_text || focus == m_caption || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const QHash<int, QWidget*> letters {
        {Qt::Key_A, toolButton(EditorTool::Spaces)},
        {Qt::Key_B, toolButton(EditorTool::BlankLines)},
        {Qt::Key_C, m_cancel},
        {Qt::Key_D, m_undoButton},
        {Qt::Key_E, toolButton(EditorTool::EmailChevrons)},
        {Qt::Key_F, toolButton(EditorTool::AddLineFeeds)},
        {Qt::Key_H, toolButton(EditorTool::Html)},
        {Qt::Key_I, toolButton(EditorTool::Ascii)},
        {Qt::Key_L, toolButton(EditorTool::LowerCase)},
        {Qt::Key_N, toolButton(EditorTool::SentenceCase)},
        {Qt::Key_P, toolButton(EditorTool::ProperCase)},
        {Qt::Key_R, m_redoButton},
        {Qt::Key_S, m_save},
        {Qt::Key_U, toolButton(EditorTool::UpperCase)},
        {Qt::Key_W, toolButton(EditorTool::WordWrapLongLines)},
        {Qt::Key_Home, m_text},
        {Qt::Key_End, m_colours.back()},
    };
    QWidget* target = letters.value(event->key());
    if (target && target->isVisible() && target->isEnabled()) {
        target->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClipEditor::closeEvent(QCloseEvent* event)
{
    if (!m_finished) {
        event->ignore();
        requestClose();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace corvane
