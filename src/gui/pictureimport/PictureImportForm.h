#pragma once

#include "gui/common/FormStyle.h"
#include "gui/pictureimport/PictureImport.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace corvane {

// The "Graphics Import" window: a folder is chosen and scanned, then its pictures become clips after the last
// clip of the sheet. It shows the picture in hand, the counts and a progress bar, and Stop ends a scan or an
// import between two files.
class PictureImportForm : public QDialog
{
    Q_OBJECT

public:
    struct Hooks
    {
        // The folder the user picks; empty when cancelled.
        std::function<QString(QWidget* owner)> chooseFolder;
        // True before the first clip is written, false after the last.
        std::function<void(bool importing)> importing;
    };

    PictureImportForm(PictureImport& import,
                      ImportSlots freeSlots,
                      Hooks hooks,
                      const FormStyle& style,
                      QWidget* parent);

    // "Select Folder" with the folder already chosen.
    void scanFolder(const QString& folder);
    void startImport();
    void requestStop() { m_stopRequested = true; }
    // Exit and Esc: refused while a scan or an import runs.
    void reject() override;

    QPushButton* importButton() const { return m_import; }
    QPushButton* stopButton() const { return m_stop; }
    QLabel* slotsLine() const { return m_slotsLine; }
    QLabel* foundLine() const { return m_foundLine; }
    QLabel* warningLine() const { return m_warning; }
    QLineEdit* nameRoot() const { return m_nameRoot; }
    QProgressBar* progressBar() const { return m_progress; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void selectFolder();
    void showPicture(const QImage& picture);
    void setRunning(bool running);
    // Lets the window draw and take a click on Stop; false once Stop was pressed.
    bool keepGoing(int done, int count);

    PictureImport& m_importer;
    ImportSlots m_slots;
    Hooks m_hooks;
    QStringList m_files;
    int m_found = 0;
    bool m_busy = false;
    bool m_stopRequested = false;

    QPushButton* m_select;
    QLineEdit* m_folderLine;
    QLabel* m_slotsLine;
    QLabel* m_foundLine;
    QLabel* m_warning;
    QLineEdit* m_nameRoot;
    QLabel* m_preview;
    QProgressBar* m_progress;
    QPushButton* m_import;
    QPushButton* m_stop;
    QPushButton* m_exit;
};

} // namespace corvane
