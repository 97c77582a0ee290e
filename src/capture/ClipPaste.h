#pragma once

#include "capture/PasteEngine.h"
#include "capture/PasteTypes.h"

#include <QList>
#include <QString>

#include <functional>

namespace corvane {

struct AppContext;
class ClipRestore;
class ClipboardWatcher;
class DataFolderGate;

// What the user is told when a paste stopped short; empty when it went through.
QString pasteOutcomeText(PasteOutcome outcome);

// The one way a stored clip reaches the working program: restore it, check the outcome, keep capturing
// stopped for the duration, bring the target forward, check it is in front, send the keys. A click,
// every paste button, the picture buttons, hot keys, macros and bulk paste all go through here; a restore
// that fails pastes nothing and says why, and nothing is pasted while an operation holds the data folder.
class ClipPaste
{
public:
    ClipPaste(AppContext& context,
              ClipRestore& restore,
              PasteEngine& engine,
              ClipboardWatcher& watcher,
              const DataFolderGate& gate,
              std::function<void(const QString& text)> tell);

    // The clip as it was stored, pasted as the request asks.
    PasteOutcome paste(const QString& dataFile, const PasteRequest& request);
    // A picture clip pasted with this image pasting option (0 to 3) instead of the chosen one.
    PasteOutcome pastePicture(const QString& dataFile, int pictureOption);
    // A transforming button: "Dos" pastes with the terminal keys, the others change the text first and
    // paste it when the paste mode is Direct.
    PasteOutcome transform(TransformKind kind, const QString& dataFile);
    // Pastes the clips (the highlighted cells in number order) one after the other with a separator
    // between them; files that do not exist are skipped.
    void bulkPaste(BulkSeparator separator, const QList<QString>& dataFiles);

    // Waits handling events (the bulk paste's delays); tests replace it.
    void setPause(std::function<void(int milliseconds)> pause) { m_pause = std::move(pause); }

private:
    // Says why, when the paste stopped short.
    PasteOutcome told(PasteOutcome outcome);

    AppContext& m_context;
    ClipRestore& m_restore;
    PasteEngine& m_engine;
    ClipboardWatcher& m_watcher;
    const DataFolderGate& m_gate;
    std::function<void(const QString&)> m_tell;
    std::function<void(int)> m_pause;
};

} // namespace corvane
