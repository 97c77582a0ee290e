/*
 * Handles everything done to the planner's days: mouse and key input from the grid and window, the
 * hover preview, the day menu, and the edit, delete and recolour forms. It shares PlannerState
 * with the controller for the selection, marker, hovered day, editor flag and the layout that
 * dateOf reads. Every change goes through PlannerEntries and is then redrawn by refreshDay.
 * Scrolling, closing, minimising and caption fitting go back to the controller through Hooks.
 * While a preview is wanted, a 300 ms timer calls placePreview to show, move or hide it.
 */
#include "gui/planner/PlannerDayActions.h"

#include "foundation/AppContext.h"
#include "foundation/Twips.h"
#include "gui/clipmenu/ClipMenuModel.h"
#include "gui/common/AppFormStyle.h"
#include "gui/grid/KeyboardMethods.h"
#include "gui/labelmenu/LabelMenu.h"
#include "gui/planner/PlannerForms.h"
#include "gui/planner/PlannerGrid.h"
#include "gui/planner/PlannerWindow.h"
#include "gui/preview/PreviewController.h"
#include "gui/preview/PreviewPlacement.h"
#include "gui/preview/Viewer.h"
#include "planner/PlannerKeys.h"
#include "platform/ShellPort.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

namespace corvane {

namespace {

constexpr int ViewerTickMs = 300;
constexpr int RecolorInsetTwips = 120;
// The pointer sits this far inside the menu's corner when it opens, as over the main window's cells.
constexpr int PointerInsetTwips = 60;
constexpr QSize EditorDesignSize {6000, 4400};

const QStringList MenuCaptions = {QStringLiteral("    Edit"),
                                  QStringLiteral("    Delete"),
                                  QStringLiteral("    Rename / Highlight"),
                                  QStringLiteral("    Copy Color"),
                                  QStringLiteral("    Paste Color")};
// Copy Color and Paste Color lie below the menu's visible part.
constexpr int ShownMenuItems = 3;

} // namespace

// The viewer is a child of the planner window, so it goes with the window.
PlannerDayActions::PlannerDayActions(AppContext& context,
                                     PlannerEntries& entries,
                                     PlannerWindow& window,
                                     PlannerState& state,
                                     Hooks hooks)
    : m_context(context)
    , m_entries(entries)
    , m_window(window)
    , m_state(state)
    , m_hooks(std::move(hooks))
    , m_viewer(std::make_unique<Viewer>(&window))
{
    m_viewer->setObjectName(QStringLiteral("ViewerYP"));
    const Twips twips = Twips::of(m_context.metrics);
    m_viewer->setFixedSize(twips.toPixels(QRect(QPoint(), PreviewController::DesignSize)).size());
    prepareForm(m_viewer.get(), FormStyle::Kind::ListFont, formStyleOf(m_context));
    // A DPI or caption height of 0 falls back to 96 DPI and a scaled 18; example: DPI 120 gives a
    // caption height of 22.
    const int dpi = m_context.metrics.dpiX > 0 ? m_context.metrics.dpiX : 96;
    const int caption = m_context.metrics.captionHeight > 0 ? m_context.metrics.captionHeight : dpi * 18 / 96;
    m_viewer->placeContents(caption, twips.toPixelsX(dpi * 60 / 96));
    m_viewer->move(twips.toPixelsX(m_context.view.viewerLeft), twips.toPixelsY(m_context.view.viewerTop));
    m_viewerTimer.setInterval(ViewerTickMs);
    connect(&m_viewerTimer, &QTimer::timeout, this, &PlannerDayActions::placePreview);

    PlannerGrid* grid = m_window.grid();
    connect(grid, &PlannerGrid::dayPressed, this, &PlannerDayActions::onPressed);
    connect(grid, &PlannerGrid::dayEntered, this, &PlannerDayActions::onEntered);
    connect(grid, &PlannerGrid::dayReleased, this, &PlannerDayActions::onReleased);
    connect(grid, &PlannerGrid::dayDoubleClicked, this, &PlannerDayActions::onDoubleClicked);
    connect(&m_window, &PlannerWindow::keyPressed, this, &PlannerDayActions::onKey);
}

PlannerDayActions::~PlannerDayActions() = default;

bool PlannerDayActions::arrowKeys() const
{
    return m_context.view.keyboardMethod == KeyboardMethod::ArrowKeys;
}

// Reads the day back from the store and keeps its selection flag; a day with no entry gets an
// empty caption and the default colour.
void PlannerDayActions::refreshDay(int index)
{
    const LoadedEntry loaded = m_entries.load(m_state.dateOf(index));
    PlannerDay day;
    if (loaded.kind != EntryKind::None) {
        day.caption = m_hooks.fitCaption(loaded.entry.caption);
        day.colour = QColor(CellPalette::toRgb(loaded.entry.cellColour()));
    }
    day.selected = m_state.isSelected(index);
    m_window.grid()->setDay(index, day);
}

// Flips only the selection and keeps the cell's caption and colour, with no read from the store.
void PlannerDayActions::toggle(int index)
{
    m_state.setSelected(index, !m_state.isSelected(index));
    PlannerDay day = m_window.grid()->day(index);
    day.selected = m_state.isSelected(index);
    m_window.grid()->setDay(index, day);
}

// Goes through toggle so each selected cell is redrawn as well as deselected.
void PlannerDayActions::clearSelection()
{
    for (int i = 0; i < m_window.grid()->dayCount(); ++i) {
        if (m_state.isSelected(i)) {
            toggle(i);
        }
    }
}

void PlannerDayActions::placeMarker(int index)
{
    m_state.markerDay = index;
    m_window.grid()->setMarker(index, arrowKeys());
}

// Scrolls first so the cell's rectangle is in view before the pointer is moved onto it.
void PlannerDayActions::moveMarker(int index, bool moveMouse)
{
    m_hooks.scrollTo(index);
    placeMarker(index);
    if (moveMouse) {
        QCursor::setPos(m_window.grid()->mapToGlobal(m_window.grid()->cellRect(index).center()));
    }
}

// A left press starts afresh: onEntered then toggles each day the drag passes over.
void PlannerDayActions::onPressed(int, Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        clearSelection();
    }
}

// A held left button or Shift toggles the day; Ctrl freezes the preview where it is; otherwise the
// freeze ends and the day's preview shows.
void PlannerDayActions::onEntered(int index, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    m_state.hoveredDay = index;
    if (buttons.testFlag(Qt::LeftButton) || modifiers.testFlag(Qt::ShiftModifier)) {
        toggle(index);
        return;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        m_freeze = true;
        return;
    }
    m_freeze = false;
    showPreview(index);
}

// The marker follows the released day without moving the pointer; a left release clears the
// selection and a right release opens the menu on that day.
void PlannerDayActions::onReleased(int index, Qt::MouseButton button)
{
    moveMarker(index, false);
    if (button == Qt::LeftButton) {
        clearSelection();
    } else if (button == Qt::RightButton) {
        openMenu(index);
    }
}

// Only a day with no shown entry minimises the planner; a day with an entry does nothing here.
void PlannerDayActions::onDoubleClicked(int index)
{
    if (m_entries.shownKind(m_state.dateOf(index)) == EntryKind::None) {
        m_hooks.minimize();
    }
}

// Keys act only with the arrow-key method and without Ctrl or Alt. Up and Down move by day, Left
// and Right by month, and Escape clears a selection before it closes the planner.
void PlannerDayActions::onKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!arrowKeys() || modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier)) {
        return;
    }
    std::optional<PlannerMove> move;
    switch (key) {
    case Qt::Key_Home:
        move = PlannerMove::Home;
        break;
    case Qt::Key_End:
        move = PlannerMove::End;
        break;
    case Qt::Key_Down:
        move = PlannerMove::Next;
        break;
    case Qt::Key_Up:
        move = PlannerMove::Previous;
        break;
    case Qt::Key_Right:
        move = PlannerMove::NextMonth;
        break;
    case Qt::Key_Left:
        move = PlannerMove::PreviousMonth;
        break;
    case Qt::Key_M:
        openMenu(m_state.markerDay);
        return;
    case Qt::Key_Escape:
        if (m_state.selectedCount > 0) {
            clearSelection();
        } else {
            m_hooks.close();
        }
        return;
    default:
        return;
    }
    // The pointer moves with the marker so the hover preview follows the keyboard.
    moveMarker(movedMarker(*m_state.layout, m_state.markerDay, *move), true);
}

// The text is set at once; the timer decides where, or whether, the viewer shows.
void PlannerDayActions::showPreview(int index)
{
    if (m_context.view.viewerOption == ViewerChoice::Off) {
        return;
    }
    m_viewer->showText(m_entries.previewText(m_state.dateOf(index)), false);
    if (!m_viewerTimer.isActive()) {
        m_viewerTimer.start();
    }
}

void PlannerDayActions::hidePreview()
{
    m_viewerTimer.stop();
    m_viewer->hide();
}

// Gathers the window, cursor, screens and viewer in twips for placePreview. The viewer's own
// position counts only while it is visible; otherwise the stored viewer position is used. Keep
// leaves everything as it is, and Hide also stops the timer.
void PlannerDayActions::placePreview()
{
    const Twips twips = Twips::of(m_context.metrics);
    PreviewScene scene;
    scene.choice = m_context.view.viewerOption;
    scene.freeze = m_freeze;
    const QPoint cursor = QCursor::pos();
    const QWidget* under = QApplication::widgetAt(cursor);
    scene.overMainWindow = under && under->window() == &m_window;
    scene.overPreview = under && under->window() == m_viewer.get();
    scene.cursor = {twips.fromPixelsX(cursor.x()), twips.fromPixelsY(cursor.y())};
    const QRect frame = m_window.frameGeometry();
    const QRect inner = m_window.geometry();
    scene.window = twips.fromPixels(frame);
    scene.border = twips.fromPixelsX(inner.x() - frame.x());
    scene.titleBar = twips.fromPixelsY(inner.y() - frame.y()) - scene.border;
    scene.menuBar = twips.fromPixelsY(m_window.menuBar()->height());
    // The narrow-window test of the main window counts cells; here four day cells.
    const int cellWidth = m_window.grid()->plannerGeometry().cellWidth;
    // Example: a grid 300 pixels wide with 70-pixel cells gives 4 visible columns.
    scene.visibleColumns = cellWidth > 0 ? m_window.grid()->width() / cellWidth : 0;
    const QScreen* screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    scene.workArea = twips.fromPixels(screen->availableGeometry());
    for (const QScreen* each : QGuiApplication::screens()) {
        scene.screens.append(twips.fromPixels(each->geometry()));
    }
    const QRect preview = m_viewer->frameGeometry();
    scene.preview = twips.fromPixels(preview).size();
    scene.manual = m_viewer->isVisible() ? twips.fromPixels(preview).topLeft()
                                         : QPoint(m_context.view.viewerLeft, m_context.view.viewerTop);
    const PreviewPlace place = corvane::placePreview(scene);
    switch (place.action) {
    case PreviewPlace::Action::Keep:
        return;
    case PreviewPlace::Action::Hide:
        hidePreview();
        return;
    case PreviewPlace::Action::Show:
        m_viewer->move(twips.toPixelsX(place.topLeft.x()), twips.toPixelsY(place.topLeft.y()));
        if (!m_viewer->isVisible()) {
            m_viewer->showWithoutActivation();
        }
        return;
    }
}

// Edit is enabled only with at most one day selected. The menu has no access keys and closes on
// every choice; three of its five items show at first.
void PlannerDayActions::openMenu(int index)
{
    hidePreview();
    std::vector<LabelMenu::Item> items;
    for (const QString& caption : MenuCaptions) {
        items.push_back({caption, true});
    }
    items[0].enabled = m_state.selectedCount < 2;
    LabelMenu::Keys keys;
    keys.accessKey = [](QChar) -> std::optional<int> { return std::nullopt; };
    keys.keepOpen = [](int) { return false; };
    LabelMenu menu(std::move(items),
                   ShownMenuItems,
                   static_cast<int>(MenuCaptions.size()),
                   formStyleOf(m_context),
                   keys);
    menu.setObjectName(QStringLiteral("MenuYP"));
    menu.setWindowTitle(QStringLiteral("Planner menu"));
    QPoint at = QCursor::pos();
    // Opened from the keyboard, the cursor is outside the grid.
    if (!m_window.grid()->rect().contains(m_window.grid()->mapFromGlobal(at))) {
        // Opened from the keyboard: at the marker's cell.
        at = m_window.grid()->mapToGlobal(m_window.grid()->cellRect(index).center());
    }
    const std::optional<int> chosen = menu.exec(at, Twips::of(m_context.metrics).toPixelsX(PointerInsetTwips));
    if (chosen) {
        // commandOf turns the chosen caption into the command text that run compares.
        run(ClipMenuModel::commandOf(MenuCaptions[*chosen]), index);
    }
}

void PlannerDayActions::run(const QString& command, int index)
{
    if (command == QStringLiteral("edit")) {
        clearSelection();
        edit(index);
    } else if (command == QStringLiteral("delete")) {
        remove(index);
    } else if (command == QStringLiteral("rename / highlight")) {
        recolour(index);
    }
}

// Clamps the form's top-left inside the window's frame, shrunk by the inset, and then keeps it off
// the screen's left and top edges. Example: a frame right edge of 800 and a form 300 wide give an
// x of at most 500.
QPoint PlannerDayActions::formPlace(int index, QSize size, int insetTwips) const
{
    const Twips twips = Twips::of(m_context.metrics);
    const int inset = twips.toPixelsX(insetTwips);
    const QRect frame = m_window.frameGeometry().adjusted(inset, inset, -inset, -inset);
    // The form's own title bar is not part of its size before it is shown.
    size.rheight() += m_context.metrics.captionHeight;
    QPoint place = m_window.grid()->mapToGlobal(m_window.grid()->cellRect(index).topLeft());
    place.setX(std::max(frame.left(), std::min(place.x(), frame.right() - size.width())));
    place.setY(std::max(frame.top(), std::min(place.y(), frame.bottom() - size.height())));
    if (const QScreen* screen = m_window.screen()) {
        place.setX(std::max(place.x(), screen->geometry().left()));
        place.setY(std::max(place.y(), screen->geometry().top()));
    }
    return place;
}

// The save handler keeps the kind that was loaded, so save can tell what it replaces. editorOpen
// is read by the controller's tray click, which then brings the planner forward instead of
// minimising it.
void PlannerDayActions::edit(int index)
{
    const QDate date = m_state.dateOf(index);
    const LoadedEntry loaded = m_entries.load(date);
    PlannerEditor::Handlers handlers;
    handlers.save = [this, index, loaded](const EditedEntry& edited) { return save(index, loaded.kind, edited); };
    handlers.askSaveChanges = [this] {
        SaveYPChangesForm question(m_context.productName, QApplication::activeModalWidget());
        prepareForm(&question, FormStyle::Kind::Dialog, formStyleOf(m_context));
        m_context.services.platform.shell.playAlertSound();
        return question.exec() == QDialog::Accepted;
    };
    PlannerEditor editor(loaded, m_hooks.fitCaption(loaded.entry.caption), handlers, &m_window);
    prepareForm(&editor, FormStyle::Kind::ListFont, formStyleOf(m_context));
    const Twips twips = Twips::of(m_context.metrics);
    editor.resize(twips.toPixels(QRect(QPoint(), EditorDesignSize)).size().expandedTo(editor.sizeHint()));
    editor.move(formPlace(index, editor.frameGeometry().size(), 0));
    m_state.editorOpen = true;
    editor.exec();
    m_state.editorOpen = false;
}

// When saving would replace a file the user was never shown, a No answer returns false and nothing
// is saved; otherwise the entry is saved and the cell redrawn.
bool PlannerDayActions::save(int index, EntryKind loaded, const EditedEntry& edited)
{
    const QDate date = m_state.dateOf(index);
    if (m_entries.replacesHidden(date, edited.repeat, loaded)) {
        // The file about to be replaced was never shown: the user decides.
        const QString other = edited.repeat == EntryKind::ThisYear ? QStringLiteral("for this year only")
                                                                   : QStringLiteral("for every year");
        m_context.services.platform.shell.playAlertSound();
        const auto answer = QMessageBox::question(
            QApplication::activeModalWidget(),
            m_context.productName,
            QStringLiteral("This day also has an entry %1, which saving will replace.\n\nSave and replace it?")
                .arg(other));
        if (answer != QMessageBox::Yes) {
            return false;
        }
    }
    m_entries.save(date, edited.repeat, loaded, edited.entry);
    refreshDay(index);
    return true;
}

// The day the menu was opened on joins the selection, so it is removed along with every other
// selected day; each is deselected and redrawn.
void PlannerDayActions::remove(int index)
{
    m_state.setSelected(index, true);
    for (int i = 0; i < m_window.grid()->dayCount(); ++i) {
        if (m_state.isSelected(i)) {
            m_entries.removeShown(m_state.dateOf(i));
            m_state.setSelected(i, false);
            refreshDay(i);
        }
    }
}

// A cancelled form leaves the selection as it was. Otherwise the new caption and colour go to the
// menu's day and to every selected day, each deselected and redrawn.
void PlannerDayActions::recolour(int index)
{
    const LoadedEntry loaded = m_entries.load(m_state.dateOf(index));
    PlannerRecolorForm form(m_hooks.fitCaption(loaded.entry.caption), loaded.entry.colour, &m_window);
    prepareForm(&form, FormStyle::Kind::Dialog, formStyleOf(m_context));
    form.adjustSize();
    form.move(formPlace(index, form.frameGeometry().size(), RecolorInsetTwips));
    if (form.exec() != QDialog::Accepted) {
        return;
    }
    m_state.setSelected(index, true);
    for (int i = 0; i < m_window.grid()->dayCount(); ++i) {
        if (m_state.isSelected(i)) {
            m_entries.recolour(m_state.dateOf(i), form.caption(), form.colour());
            m_state.setSelected(i, false);
            refreshDay(i);
        }
    }
}

} // namespace corvane
