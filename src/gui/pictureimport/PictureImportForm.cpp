/*
 * Runs the "Graphics Import" dialog as two passes over one folder's file list. selectFolder asks
 * the chooseFolder hook for a folder, and scanFolder counts its pictures with PictureImport::scan;
 * Import is enabled only when that count fits the free slots. startImport then hands the same list
 * to importAll and closes the dialog when it returns. Both passes run synchronously inside a
 * button handler. Their progress callbacks update the preview and counts and call keepGoing, whose
 * event processing is what lets a Stop click reach requestStop. While either pass runs, Exit, Esc
 * and the window's close button are refused.
 */
#include "gui/pictureimport/PictureImportForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {

namespace {

constexpr QSize PreviewBox(200, 150);

QLabel* note(const QString& text, QWidget* parent)
{
    // Plain text format keeps a folder or file name from being read as rich text.
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

PictureImportForm::PictureImportForm(PictureImport& import,
                                     ImportSlots freeSlots,
                                     Hooks hooks,
                                     const FormStyle& style,
                                     QWidget* parent)
    : QDialog(parent)
    , m_importer(import)
    , m_slots(freeSlots)
    , m_hooks(std::move(hooks))
    , m_select(new QPushButton(QStringLiteral("Select Folder"), this))
    , m_folderLine(new QLineEdit(this))
    , m_slotsLine(note(QString(), this))
    , m_foundLine(note(QString(), this))
    , m_warning(
          note(QStringLiteral("Please choose a folder with fewer graphics or a sheet with more free slots."), this))
    , m_nameRoot(new QLineEdit(this))
    , m_preview(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_import(new QPushButton(QStringLiteral("Import"), this))
    , m_stop(new QPushButton(QStringLiteral("Stop"), this))
    , m_exit(new QPushButton(QStringLiteral("Exit"), this))
{
    setObjectName(QStringLiteral("ImportForm"));
    setWindowTitle(QStringLiteral("Graphics Import"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* left = new QVBoxLayout;
    left->addWidget(m_select, 0, Qt::AlignLeft);
    left->addWidget(note(QStringLiteral("Folder to import from"), this));
    m_folderLine->setReadOnly(true);
    m_folderLine->setObjectName(QStringLiteral("FolderLine"));
    left->addWidget(m_folderLine);
    left->addWidget(m_slotsLine);
    left->addWidget(m_foundLine);
    m_warning->setObjectName(QStringLiteral("WarningLine"));
    m_warning->hide();
    left->addWidget(m_warning);
    left->addWidget(note(QStringLiteral("Name Root"), this));
    m_nameRoot->setObjectName(QStringLiteral("NameRoot"));
    left->addWidget(m_nameRoot);
    left->addWidget(
        note(QStringLiteral("Enter a name for the imported images or leave blank to use original file names."), this));
    left->addStretch();
    m_progress->setVisible(false);
    left->addWidget(m_progress);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_import, m_stop, m_exit}) {
        // With autoDefault off, no button turns into the default one on focus, so Enter does not
        // press Import, Stop or Exit.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    m_preview->setFixedSize(PreviewBox);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    right->addWidget(m_preview, 0, Qt::AlignHCenter);
    auto* heading = note(QStringLiteral("Notes"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setProperty("tag", QStringLiteral("B"));
    right->addWidget(heading);
    right->addWidget(
        note(QStringLiteral("The file formats which can be imported are JPEG, BMP, GIF Metafile Icon and Cursor"),
             this));
    right->addWidget(note(QStringLiteral("Imports are made to the free slots after the last clip on the sheet. Free "
                                         "slots before the last clip are not filled. If you have a clip in the last "
                                         "slot, you will not be able to import no matter how many free slots there "
                                         "are before the last clip."),
                          this));
    right->addWidget(note(QStringLiteral("Imports are made from the selected folder only. If the selected folder "
                                         "contains sub folders with graphics, they are not imported."),
                          this));
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);
    prepareForm(this, FormStyle::Kind::Dialog, style);
    setMinimumWidth(560);

    // Import waits for a scan whose count fits, and Stop only serves while something runs.
    m_import->setEnabled(false);
    m_stop->setEnabled(false);
    m_slotsLine->setText(PictureImport::slotsText(m_slots.freeCount));
    connect(m_select, &QPushButton::clicked, this, &PictureImportForm::selectFolder);
    connect(m_import, &QPushButton::clicked, this, &PictureImportForm::startImport);
    connect(m_stop, &QPushButton::clicked, this, &PictureImportForm::requestStop);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
}

void PictureImportForm::selectFolder()
{
    m_nameRoot->setFocus();
    // Import is disabled before the folder dialog opens, so a cancelled choice leaves it off even
    // after an earlier scan that fitted.
    m_import->setEnabled(false);
    const QString folder = m_hooks.chooseFolder ? m_hooks.chooseFolder(this) : QString();
    if (!folder.isEmpty()) {
        scanFolder(folder);
    }
}

void PictureImportForm::setRunning(bool running)
{
    m_stop->setEnabled(running);
    m_exit->setEnabled(!running);
    m_select->setEnabled(!running);
    m_progress->setVisible(running);
    if (running) {
        m_import->setEnabled(false);
        // Cleared at each start so that a Stop pressed during an earlier run does not end this
        // one.
        m_stopRequested = false;
    }
}

void PictureImportForm::showPicture(const QImage& picture)
{
    if (picture.isNull()) {
        m_preview->clear();
        return;
    }
    // A picture that already fits 200 by 150 is shown at its own size. A larger one is scaled down
    // keeping its proportions, so 400 by 300 becomes 200 by 150.
    m_preview->setPixmap(
        QPixmap::fromImage(picture.size().boundedTo(PreviewBox) == picture.size()
                               ? picture
                               : picture.scaled(PreviewBox, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool PictureImportForm::keepGoing(int done, int count)
{
    m_progress->setMaximum(count);
    m_progress->setValue(done);
    // Without this, the Stop click would wait in the event queue until the loop had ended.
    QCoreApplication::processEvents();
    return !m_stopRequested;
}

void PictureImportForm::scanFolder(const QString& folder)
{
    m_folderLine->setText(QDir::toNativeSeparators(folder));
    m_warning->hide();
    setRunning(true);
    // m_found counts pictures live for the found line; after the scan it is replaced by the scan's
    // own count.
    m_found = 0;
    m_files = PictureImport::listFolder(folder);
    showPicture({});
    m_foundLine->setText(PictureImport::foundText(0));
    const ScanResult result
        = PictureImport::scan(m_files, m_slots.freeCount, [this](int done, int count, const QImage& picture) {
              if (!picture.isNull()) {
                  showPicture(picture);
                  m_foundLine->setText(PictureImport::foundText(++m_found));
              }
              return keepGoing(done, count);
          });
    setRunning(false);
    if (result.stopped) {
        // A stopped scan leaves no file list. Import stays disabled because setRunning(true)
        // turned it off.
        m_foundLine->clear();
        m_folderLine->clear();
        showPicture({});
        m_files.clear();
        return;
    }
    m_found = result.found;
    // With 5 free slots, 6 pictures show the warning and keep Import off, while 5 pictures enable
    // it.
    m_import->setEnabled(m_slots.freeCount > 0 && m_found > 0 && m_found <= m_slots.freeCount);
    m_warning->setVisible(m_found > m_slots.freeCount);
}

void PictureImportForm::startImport()
{
    // m_busy, together with the Stop button's state, keeps reject and closeEvent refusing for the
    // whole import.
    m_busy = true;
    setRunning(true);
    if (m_hooks.importing) {
        m_hooks.importing(true);
    }
    // importAll hands a null picture for a skipped file, so this counts only the pictures actually
    // written. It feeds the "k of found" progress text.
    int shown = 0;
    const ImportResult result
        = m_importer.importAll(m_files,
                               m_slots.firstFree,
                               m_nameRoot->text().trimmed(),
                               [this, &shown](int done, int count, const QImage& picture) {
                                   if (!picture.isNull()) {
                                       showPicture(picture);
                                       m_foundLine->setText(PictureImport::importingText(++shown, m_found));
                                   }
                                   return keepGoing(done, count);
                               });
    if (m_hooks.importing) {
        // Called once importAll has returned, whatever way it ended, so the data folder hold taken
        // above is released.
        m_hooks.importing(false);
    }
    showPicture({});
    m_foundLine->clear();
    m_folderLine->clear();
    setRunning(false);
    m_import->setEnabled(false);
    m_busy = false;
    // Pictures that were left out are told; a clean import just closes.
    if (result.skipped > 0 || result.sheetFull) {
        // A stopped import with nothing left out shows no message.
        QMessageBox box(QMessageBox::Information,
                        QStringLiteral("Graphics Import"),
                        PictureImport::summaryText(result),
                        QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("ImportSummary"));
        box.exec();
    }
    // The dialog closes after every import, stopped or not; another import needs the window opened
    // again.
    accept();
}

void PictureImportForm::keyPressEvent(QKeyEvent* event)
{
    // Esc closes only while nothing runs.
    if (event->key() == Qt::Key_Escape && m_stop->isEnabled()) {
        return;
    }
    QDialog::keyPressEvent(event);
}

void PictureImportForm::reject()
{
    // Stop is enabled exactly while setRunning(true) is in force, so this refuses during a scan as
    // well as during an import.
    if (m_busy || m_stop->isEnabled()) {
        return;
    }
    QDialog::reject();
}

void PictureImportForm::closeEvent(QCloseEvent* event)
{
    if (m_busy || m_stop->isEnabled()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace corvane
